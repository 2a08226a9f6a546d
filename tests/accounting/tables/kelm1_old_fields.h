#pragma once
// Writing the dBase files of the previous generation of the program in
// tests: a field's characters as the old program wrote them.
#include <gtest/gtest.h>

#include <string>

#include "foundation/dbase_file.h"

namespace kelm::test {

// Texts to the left, numbers to the right of their field.
inline void PutField(const DbfFile& file, std::string& record, int field, const std::string& text) {
  size_t offset = 1;
  for (int i = 0; i < field; ++i) offset += file.Fields()[size_t(i)].Length;
  const size_t width = file.Fields()[size_t(field)].Length;
  ASSERT_LE(text.size(), width) << text;
  const bool number = file.Fields()[size_t(field)].Type == 'N';
  record.replace(offset, width,
                 number ? std::string(width - text.size(), ' ') + text : text + std::string(width - text.size(), ' '));
}

}  // namespace kelm::test
