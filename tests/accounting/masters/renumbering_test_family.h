#pragma once
// A small voucher family for the renumbering tests: headers whose scoping
// information is the leading character kept in EXTRAFIELD (as a voucher's is
// its journal type's), with a post that can be made to fail, and their lines.
#include <string>
#include <vector>

#include "data/xact_document_table.h"
#include "data/xact_line_table.h"
#include "foundation/civil_calendar.h"
#include "foundation/errors.h"

namespace kelm::test {

class TTstRenumLines;

class TTstRenumDocs : public TpXactTblDoc {
  KELM_TABLE_CLASS(TTstRenumDocs, TpXactTblDoc)

 public:
  std::string GetDocTypeOptionChars() const override { return "VR"; }
  std::vector<std::string> GetDocTypeOptionString() const override { return {"Voucher", "Receipt"}; }
  // The leading character of the document's journal type.
  std::string GetScopingInfoValue() override { return FldRdString(EXTRAFIELD); }
  // The post that fails, counted from the next one (0: none).
  static inline int failingPost = 0;

 protected:
  TTstRenumDocs() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DoBeforePost() override {
    inherited::DoBeforePost();
    if (failingPost > 0 && --failingPost == 0) throw TpExceptionRuntime("the disk is full");
  }
};

class TTstRenumLines : public TpXactTblLin {
  KELM_TABLE_CLASS(TTstRenumLines, TpXactTblLin)

 protected:
  TTstRenumLines() = default;
  void DefineTableProps(TpTableProps& props) const override {
    inherited::DefineTableProps(props);
    props.BaseName = "TRnmLin";
    props.Persistence = TblPrsUserData;
    props.PartnerTableClass = &TTstRenumDocs::StaticClass();
  }
};

inline void TTstRenumDocs::DefineTableProps(TpTableProps& props) const {
  inherited::DefineTableProps(props);
  props.BaseName = "TRnmDoc";
  props.Description = "test vouchers";
  props.ObjNameSingular = "voucher";
  props.Persistence = TblPrsUserData;
  props.PartnerTableClass = &TTstRenumLines::StaticClass();
}

// A document to store: its serial ID, day of January 2026, legal number, the
// leading character of its type and its branch; its stored scoping
// information is the leading character unless given.
struct TRenumDoc {
  const char* serial;
  int day;
  const char* number;
  const char* leading;
  const char* branch = "00";
  const char* scope = nullptr;
};

inline void PutRenumDocs(TTstRenumDocs& docs, const std::vector<TRenumDoc>& list, int docType = 0) {
  for (const TRenumDoc& d : list) {
    docs.Insert();
    docs.FldWrSerialID(TpXactTblDoc::SERIALID, d.serial);
    docs.FldWrOptionTag(TpXactTblDoc::DOCTYPE, docType);
    docs.FldWrString(TpXactTblDoc::OURREF, std::string("R") + d.serial);
    docs.FldWrString(TpXactTblDoc::BRANCH, d.branch);
    docs.FldWrDate(TpXactTblDoc::INPUTDATE, TpDate(civil::SerialFromCivil(2026, 1, d.day)));
    docs.FldWrString(TpXactTblDoc::LEGALNBR, d.number);
    docs.FldWrString(TpXactTblDoc::EXTRAFIELD, d.leading);
    docs.FldWrString(TpXactTblDoc::SCOPEINFO, d.scope ? d.scope : d.leading);
    docs.Post();
  }
}

}  // namespace kelm::test
