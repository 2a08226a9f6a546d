#pragma once
// The label templates of cheque voucher lines: older labels name the payer
// with "<MAINNAME>" or "<PAYORNAME>", which today's postings write as
// "<PAYERNAME>"; certification brings such labels up to date.
#include <string>
#include <string_view>

namespace kelm {

// The label with every "<MAINNAME>" and "<PAYORNAME>" replaced by "<PAYERNAME>".
std::string ReplaceOldTagMainNameWithPayerName(std::string_view label);

}  // namespace kelm
