#pragma once
// Which typed characters a short text entry takes when blanks and special
// symbols are not allowed (names, keywords, categories). No Qt.

namespace kelm {

// Back-space always passes; without special symbols the blank and
// ! # $ % & ( ) * + , - . / : ; < = > ? @ [ \ ] ^ { | } ~ ` are refused, while
// letters, digits, the double quote, the apostrophe, the underscore and every
// character beyond ASCII pass.
bool TextEntryCharAllowed(char32_t c, bool allowSpacesAndSpecialSymbols);

}  // namespace kelm
