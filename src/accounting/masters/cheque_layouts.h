#pragma once
// The two printing layouts of a bank account's cheques, kept as text in the
// account itself: the cheque-book leaf filled by the printer ("CustomReport")
// and the pre-printed cheque form ("PrePrintedRpt"). A layout is a JSON
// document: the report's name, its paper, the detail band in the band
// template form of the report engine (its items are the named elements that
// the cheque printing fills), and what the band template does not carry:
// each element's kind and text handler, the band's handler and the data
// pipeline. The layouts built here are the defaults of new accounts.
#include <string>
#include <string_view>

namespace kelm {

// The per-installation switches that move the default pre-printed layout to
// fit the cheque forms of particular banks.
enum class TPrePrintedVariant { Standard, KXQL, KXVF, KXQE, KXVE, KXVO };

// The installation's switch names, as the installation settings keep them.
std::string_view PrePrintedVariantOption(TPrePrintedVariant variant);
// The variant that the running installation's switches choose (Standard
// when none is on or the program is not started).
TPrePrintedVariant InstalledPrePrintedVariant();

std::string DefaultChequeBookLayout();
std::string DefaultPrePrintedLayout(TPrePrintedVariant variant);

}  // namespace kelm
