#pragma once

namespace kelm {

// The language in which the interface speaks to the operator.
enum TInterfaceLanguage : int {
  InterfaceLanguageEnglish = 0,
  InterfaceLanguageFrench = 1,
  InterfaceLanguageArabic = 2,
};

}  // namespace kelm
