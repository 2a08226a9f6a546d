// Build step: makes the language table the program reads ("Language.dbf",
// beside the program) from the translation source.
//   make_language_table <translations folder> <table file>
// A malformed source fails the build naming the file and line; texts the
// table cannot hold are listed and stay English.
#include <exception>
#include <iostream>

#include "data/language_table_maker.h"
#include "foundation/translation_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_language_table <translations folder> <table file>\n";
    return 2;
  }
  try {
    const kelm::LanguageTableContent content = kelm::LanguageTableRecords(kelm::ReadTranslationSource(argv[1]));
    for (const auto& left : content.leftOut)
      std::cerr << "warning: " << left.place << ": \"" << left.english << "\" " << left.why << '\n';
    kelm::WriteLanguageTable(argv[2], content);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << '\n';
    return 1;
  }
}
