// The auxiliary accounts of a branch file. Each record block is read with an
// XML parser and every value checked against its field before anything is
// written; an account is then stored together with the VAT accounts it
// creates, or nothing of it is. Balances, the transaction flag and the
// branch flags are this company's own and never come from a file.
#include <pugixml.hpp>

#include <algorithm>
#include <optional>

#include "accounting/branch_file_values.h"
#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/masters/salesman_table.h"
#include "app/core/company_settings.h"
#include "app/core/company_settings_entry.h"
#include "app/core/kelm_user_options.h"
#include "data/company_context.h"
#include "data/engine/connection.h"
#include "foundation/multi_language.h"

namespace kelm {
namespace {

using A = TTblAuxilAct;

using branch_file::ReadAmount;
using branch_file::ReadBoolean;
using branch_file::ReadInteger;
using branch_file::Trimmed;

// What a branch never decides for this company: the key, the balances and
// the transaction flag (the journal's), the branch flags, and the fields
// each company keeps for itself.
constexpr int kNotImported[] = {
    A::CODE, A::OPDBUSD, A::OPCRUSD, A::OPDBLBP, A::OPCRLBP, A::TXDBUSD, A::TXCRUSD, A::TXDBLBP, A::TXCRLBP,
    A::HASXACTION, A::EXPORTNEEDED, A::DEFAULTCCENTER, A::DFLTCCENTERSOURCE, A::UNPAIDINVAMNTINBASE,
    A::UNPAIDPCHAMNTINBASE, A::UNPAIDINVAMNTINLOCAL, A::UNPAIDPCHAMNTINLOCAL, A::UNPAIDACQUIAMNTINLOCAL,
    A::UNPAIDACQUIAMNTINBASE, A::SUPPLIERLEADTIME, A::SUPPLIERLEADTIME_SAMEAS, A::SUPPLIERLEADTIMEKIND,
    A::CONTACTID, A::OVERRIDEADDRESS, A::THRESHOLDAMTFORGRACE, A::QUOTVALIDITYKIND, A::QUOTVALIDITYKIND_SAMEAS,
    A::QUOTVALIDITYWAIT, A::QUOTVALIDITYSYNC, A::QUOTVALIDITYDAYOFWEEK, A::ATTACHLINK, A::ALIASCODE,
    A::DISCONTDATE,
};

bool IsImported(int field) {
  return field >= 0 && field < A::kAuxilActFieldCount &&
         std::find(std::begin(kNotImported), std::end(kNotImported), field) == std::end(kNotImported);
}

// The option field whose codes a purchase option is checked against.
int OptionCodesOf(int field) {
  if (field == A::PCHPTERMKIND) return A::PTERMKIND;
  if (field == A::PCHPTERMDAYOFWEEK) return A::PTERMDAYOFWEEK;
  return field;
}

bool Exists(const TpTableClass& tableClass, const CompanyContext* company, const std::string& code) {
  auto& table = TpCustomTable::PublicTableOf(tableClass, company);
  table.SetOrderPrimary();
  return table.SeekExact({TpKey(code)});
}

}  // namespace

bool TTblAuxilAct::ImportData(const std::vector<std::string>& lines, const TImportAbort& abort,
                              std::vector<std::string>& errors, std::vector<std::string>& results) {
  int imported = 0;
  std::vector<std::string> block;
  for (std::size_t lineNo = 1; lineNo < lines.size(); ++lineNo) {
    if (abort && abort(static_cast<int>(lineNo))) return false;
    const std::string_view line = Trimmed(lines[lineNo]);
    if (block.empty() && line.substr(0, 7) != "<RECORD") continue;  // between records
    block.emplace_back(lines[lineNo]);
    if (line != "</RECORD>") continue;
    if (ImportAuxilInfoFromXMLFile(block, errors)) ++imported;
    block.clear();
  }
  if (!block.empty()) errors.push_back(XFormat("auxiliary record not closed: [%s]", {Trimmed(block.front())}));
  if (imported > 0) results.push_back(XFormat("%s: %d", {XFormat("number of imported auxiliaries"), imported}));
  return true;
}

bool TTblAuxilAct::ImportAuxilInfoFromXMLFile(const std::vector<std::string>& block,
                                              std::vector<std::string>& errors) {
  if (block.empty()) return false;
  std::string text;
  for (const std::string& line : block) text += line + "\n";
  const std::string firstLine(Trimmed(block.front()));
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!parsed) {
    errors.push_back(XFormat("malformed auxiliary record [%s]: %s", {firstLine, parsed.description()}));
    return false;
  }
  const pugi::xml_node record = doc.document_element();
  const std::string code(Trimmed(record.attribute("CODE").value()));
  if (std::string_view(record.name()) != "RECORD" || code.empty()) {
    errors.push_back(XFormat("auxiliary record without code [%s]", {firstLine}));
    return false;
  }
  if (static_cast<int>(code.size()) > CodeSize()) {
    errors.push_back(XFormat("auxiliary code [%s] is longer than %d characters", {code, CodeSize()}));
    return false;
  }

  // Every value read and checked before the record is touched.
  struct Value {
    int field;
    std::string text;
  };
  std::vector<Value> values;
  const std::size_t errorsBefore = errors.size();
  for (pugi::xml_node node = record.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    if (std::string_view(node.name()).substr(0, 7) == "RCDLINE") break;
    const int field = FieldPropsIndex(node.name());
    if (!IsImported(field)) continue;
    std::string value;
    if (pugi::xml_node cdata = node.find_child([](pugi::xml_node n) { return n.type() == pugi::node_cdata; })) {
      int decodedField = -1;
      try {
        DecodeFieldNameAndGetItsIndexAndValue(
            std::string("<") + node.name() + "><![CDATA[" + cdata.value() + "]]></" + node.name() + ">",
            decodedField, value);
      } catch (const std::exception& e) {
        errors.push_back(e.what());
        continue;
      }
    } else {
      value = std::string(Trimmed(node.text().get()));
    }
    values.push_back({field, std::move(value)});
  }
  const auto invalid = [&](const Value& v) {
    errors.push_back(XFormat("invalid value [%s] of field %s for auxiliary %s",
                             {v.text, FieldPropsPtr(v.field).Name, code}));
  };
  for (const Value& v : values) {
    const TpFieldProps& props = FieldPropsPtr(v.field);
    switch (props.Kind) {
      case db::pdkBoolean:
        if (!ReadBoolean(v.text)) invalid(v);
        break;
      case db::pdkInt16:
      case db::pdkInt32: {
        const auto n = ReadInteger(v.text);
        if (!n || *n < props.IntMin || *n > props.IntMax) invalid(v);
        break;
      }
      case db::pdkTAmount: {
        const auto a = ReadAmount(v.text);
        if (!a || (props.HasMin && a->raw() < props.AmountMinRaw) || (props.HasMax && a->raw() > props.AmountMaxRaw))
          invalid(v);
        break;
      }
      case db::pdkString:
        if (static_cast<int>(v.text.size()) > props.Length) invalid(v);
        break;
      default:
        break;
    }
  }
  if (errors.size() > errorsBefore) return false;

  const auto valueOf = [&](int field) {
    std::string found;
    for (const Value& v : values)
      if (v.field == field) found = v.text;
    return found;
  };
  // The checks of the Part's step 4, on the values the account will have.
  const CompanyContext* company = GetCompany();
  SetOrderPrimary();
  const bool exists = SeekExact({TpKey(code)});
  const auto current = [&](int field) {
    for (const Value& v : values)
      if (v.field == field) return v.text;
    if (exists) return FldRdString(field);
    // A new account sits under the father its code names.
    return field == TREEFATHER ? FatherOfCode(code) : std::string();
  };
  // Read before any check: a check may move this company's public
  // instance, which may be this one.
  const std::string category = current(CATEGORY), chart = current(CHARTACT), father = current(TREEFATHER),
                    salesman = current(DEFAULTSALESMAN);
  bool terminal = !exists || !FldRdBoolean(TREEHASCHILD);
  for (const Value& v : values)
    if (v.field == TREEHASCHILD) terminal = !*ReadBoolean(v.text);
  bool hardError = false;
  std::vector<std::string> findings;
  if (terminal) {
    if (!Exists(TTblAuxCategory::StaticClass(), company, category))
      findings.push_back(XFormat("[%s] category not found for auxiliary %s", {category, code}));
    if (!Exists(TTblChartAct::StaticClass(), company, chart))
      findings.push_back(XFormat("[%s] grouping account not found for auxiliary %s", {chart, code}));
    if (!father.empty() && !Exists(StaticClass(), company, father)) {
      findings.push_back(XFormat("[%s] father account not found for auxiliary %s", {father, code}));
      hardError = true;
    }
  }
  if (company && company->HasOption(HasInvoicing) && !salesman.empty() &&
      !Exists(TTblSalesman::StaticClass(), company, salesman))
    findings.push_back(XFormat("[%s] set as default salesman for auxiliary %s was not found in salesman table",
                               {salesman, code}));
  const bool createAsIs =
      TpCompanySettings(*company, this).GetAuxilImportOnErrorDo() == iseCreateRecordAsIs && !hardError;
  errors.insert(errors.end(), findings.begin(), findings.end());
  if (!findings.empty() && !createAsIs) return false;

  db::Transaction transaction(System().Connection());
  try {
    // The VAT accounts this account names and this company lacks, with the
    // account's category and grouping account.
    for (int field : {VATACCOUNT, VATACCOUNTSRVITM}) {
      const std::string vat = valueOf(field);
      if (vat.empty() || vat == code) continue;
      TTblAuxilAct& clone = GetTableAuxilActClone();
      clone.SetOrderPrimary();
      if (clone.SeekExact({TpKey(vat)})) continue;
      clone.Insert();
      clone.FldWrString(CODE, vat);
      clone.FldWrString(TREEFATHER, clone.FatherOfCode(vat));
      clone.FillAutoCreatedName();
      clone.FldWrString(CATEGORY, category);
      clone.FldWrString(CHARTACT, chart);
      clone.Post();
    }
    SetOrderPrimary();
    if (SeekExact({TpKey(code)})) {
      Edit();
    } else {
      Insert();
      FldWrString(CODE, code);
      FldWrString(TREEFATHER, FatherOfCode(code));
    }
    for (const Value& v : values) {
      const TpFieldProps& props = FieldPropsPtr(v.field);
      switch (v.field) {
        case NAME: SetActName(v.text); continue;
        case TREEHASCHILD: SetTreeHasChild(*ReadBoolean(v.text)); continue;
        case GRPREADACCESS: SetGrpReadAccess(v.text); continue;
        case ISADMINISTRATIVE: SetIsAdministrative(*ReadBoolean(v.text)); continue;
        default: break;
      }
      switch (props.Kind) {
        case db::pdkBoolean: FldWrBoolean(v.field, *ReadBoolean(v.text)); break;
        case db::pdkInt16:
        case db::pdkInt32: FldWrInteger(v.field, *ReadInteger(v.text)); break;
        case db::pdkTAmount: FldWrAmount(v.field, *ReadAmount(v.text)); break;
        case db::pdkMemo: FldWrMemo(v.field, v.text); break;
        case db::pdkOptionTag: {
          // Only a code of the tag; anything else leaves the field as it is.
          int option = -1;
          if (CheckOnOptionTagsValueWhileImport(v.text, OptionCodesOf(v.field), option))
            FldWrOptionTag(v.field, option);
          break;
        }
        case db::pdkString: FldWrString(v.field, v.text); break;
        default: break;  // dates and pictures do not travel between branches
      }
    }
    Post();
    transaction.Commit();
    return true;
  } catch (const std::exception& e) {
    if (State() != TableState::Browse) Cancel();
    TTblAuxilAct& clone = GetTableAuxilActClone();
    if (clone.State() != TableState::Browse) clone.Cancel();
    errors.push_back(XFormat("auxiliary %s not imported: %s", {code, e.what()}));
    return false;
  }
}

}  // namespace kelm
