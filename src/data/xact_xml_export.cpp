// A posted document with its lines as XML: the stand-alone file that the
// transaction import and other installations read back, and the nodes a
// back-office export appends to its own document. Both use the row writer
// of every table (row_export.cpp): field lines, escaping and line blocks are
// the branch form's.
#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "data/export_text_escaping.h"
#include "data/xact_document_table.h"
#include "foundation/codepage.h"
#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

void RemoveAll(std::string& text, std::string_view what) {
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

void TpXactTblDoc::ExportSpecialDocFields(std::string_view aSerialID, TExportList& aList, bool aCalledFromBackOffice,
                                          pugi::xml_node aNode) {
  (void)aSerialID, (void)aList, (void)aCalledFromBackOffice, (void)aNode;
}

std::vector<std::string> TpXactTblDoc::XactionXmlFileLines(std::string_view aSerialID) {
  TExportList list;
  SetOrderPrimary();
  if (!SeekExact({TpKey(aSerialID)})) return list;
  const std::string baseName = GetTableProps().BaseName;
  const std::string serialID = GetSerialID();
  list.emplace_back("<?xml version=\"1.0\" standalone='yes' ?>");
  list.emplace_back("<KELM2EXPORT>");
  list.push_back(Format("<%s>", {baseName}));
  list.push_back(
      Format("    <%s %s=\"%s\">", {"RECORD", FieldPropsPtr(SERIALID).Name, EscapeExportValue(serialID)}));
  for (int field = 1; field < FieldCount(); ++field) {
    std::string description;
    const std::string value = FieldExportText(field, &description);
    ExportField(frExportable, list, false, description, value, FieldPropsPtr(field));
  }
  const std::string branch = FldRdString(BRANCH);
  ExportSpecialDocFields(serialID, list, false, pugi::xml_node());
  ExportBranchExtraInfo(branch, list);
  ExportHeaderRelatedDetails(serialID, branch, false, pugi::xml_node(), nullptr, list);
  list.push_back(Format("    <%s>", {"/RECORD"}));
  list.push_back(Format("</%s>", {baseName}));
  list.emplace_back("</KELM2EXPORT>");
  return list;
}

bool TpXactTblDoc::ExportXactionToXml(std::string_view aSerialID, const std::filesystem::path& aExportFileName,
                                      bool aCalledFromBackOffice, pugi::xml_node aRecordNode) {
  if (!aCalledFromBackOffice) {
    const std::vector<std::string> lines = XactionXmlFileLines(aSerialID);
    if (lines.empty()) return false;
    std::string text;
    for (const std::string& line : lines) text += Utf8ToCp1256(line) + "\n";
    std::ofstream file(aExportFileName, std::ios::binary | std::ios::trunc);
    if (!file || !file.write(text.data(), static_cast<std::streamsize>(text.size())) || !file.flush())
      throw TpExceptionRuntime(
          Format("Cannot create file \"%s\": %s", {aExportFileName.string(), std::strerror(errno)}));
    return true;
  }

  SetOrderPrimary();
  if (!SeekExact({TpKey(aSerialID)})) return false;
  const std::string serialID = GetSerialID();
  for (int field = 1; field < FieldCount(); ++field) {
    const TpFieldProps& props = FieldPropsPtr(field);
    std::string description;
    const std::string value = FieldExportText(field, &description);
    TExportList taken;
    ExportField(frExportable, taken, true, description, value, props);
    if (taken.empty()) continue;
    pugi::xml_node node = aRecordNode.append_child(props.Name.c_str());
    if (props.Kind == db::pdkOptionTag && !props.Roles.Has(frMimeEncodeAtExport)) {
      node.text().set(value.c_str());
      node.append_attribute("caption").set_value(description.c_str());
    } else {
      node.text().set(taken.back().c_str());
    }
  }
  TExportList list;
  const std::string branch = FldRdString(BRANCH);
  ExportSpecialDocFields(serialID, list, true, aRecordNode);
  ExportHeaderRelatedDetails(serialID, branch, true, aRecordNode, nullptr, list);
  return true;
}

std::string TpXactTblDoc::ExtractRcdLineNoTagFromXMLImportFile(std::string_view aLine, std::string_view aAttributeName,
                                                               std::string_view aTextToRemove) {
  std::string text(aLine);
  RemoveAll(text, aTextToRemove);
  text = std::string(Trimmed(text));
  RemoveAll(text, "<RCDLINE");
  std::erase_if(text, [](char c) { return c == '"' || c == '<' || c == '=' || c == '>'; });
  RemoveAll(text, aAttributeName);
  return UnescapeExportValue(Trimmed(text));
}

}  // namespace kelm
