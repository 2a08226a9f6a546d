// The tags of accounting labels expanded with a document's numbers and dates.
#include "data/legal_number.h"
#include "data/our_reference.h"
#include "data/xact_document_table.h"
#include "data/xact_line_table.h"
#include "foundation/civil_calendar.h"
#include "foundation/date_names.h"
#include "foundation/date_text.h"
#include "foundation/multi_language.h"
#include "foundation/strings.h"

namespace kelm {

namespace {

// Every occurrence, case-sensitive.
void ReplaceAll(std::string& text, std::string_view tag, std::string_view value) {
  for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
    text.replace(at, tag.size(), value);
}

// The month's full name in the interface language (French names in French, else English).
std::string MonthName(TpDate date) {
  if (static_cast<int32_t>(date) == 0) return {};
  const int month = civil::CivilFromSerial(static_cast<int32_t>(date)).month;
  const TpMultiLanguage* language = MultiLanguage();
  const bool french = language != nullptr && language->IsInFrenchMode();
  return std::string((french ? MonthNamesLongFr : MonthNamesLong)[static_cast<std::size_t>(month - 1)]);
}

std::string PackedDate(TpDate date) { return static_cast<int32_t>(date) == 0 ? std::string() : Date2Pack(date); }

}  // namespace

std::string TpXactTblDoc::DeployAccountingLabel(std::string_view label) {
  std::string text(label);
  const TpDate date = GetInputDate();
  ReplaceAll(text, "<OURREF>", ReturnOurRefToDisp(GetOurRef(), *GetCompany()));
  ReplaceAll(text, "<YOURREF>", GetYourRef());
  ReplaceAll(text, "<DOCNBR>", ReturnLglNumToDisp(GetLegalNumber(), *GetCompany()));
  ReplaceAll(text, "<DATEINP>", PackedDate(date));
  ReplaceAll(text, "<MONTH>", MonthName(date));
  ReplaceAll(text, "<YEAR>", YearofDate(date));
  return text;
}

std::string TpXactTblLin::DeployAccountingLabel(std::string_view label) {
  std::string text(label);
  TpXactTblDoc* header = GetPublicDocRecord();
  const TpDate date = FldRdDate(INPUTDATE);
  const std::string missing = "???";
  ReplaceAll(text, "<OURREF>", header ? ReturnOurRefToDisp(header->GetOurRef(), *GetCompany()) : missing);
  ReplaceAll(text, "<DOCNBR>", header ? ReturnLglNumToDisp(header->GetLegalNumber(), *GetCompany()) : missing);
  ReplaceAll(text, "<DATEINP>", PackedDate(date));
  ReplaceAll(text, "<DATEINPSH>", static_cast<int32_t>(date) == 0 ? std::string() : Date2Short(date));
  ReplaceAll(text, "<MONTH>", MonthName(date));
  ReplaceAll(text, "<YEAR>", YearofDate(date));
  ReplaceAll(text, "<YOURREF>", header ? header->GetYourRef() : missing);
  return text;
}

}  // namespace kelm
