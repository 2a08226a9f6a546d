#pragma once
// Paper layouts: named page settings every printed report can use (margins,
// the company header or a designed one, the simple or designed footer,
// copies with collation and marks, a watermark message, the stock-document
// options and the denominations of document headers). One global table,
// shared by all companies; it always keeps at least one layout.
//
// Designed headers and footers are stored as JSON band templates in the two
// memo fields; a design is saved only through StoreHeaderDesign /
// StoreFooterDesign, which keep the header within the page's limit, and read
// through ReadHeaderDesign / ReadFooterDesign, which import older designs.
#include <memory>
#include <string>
#include <string_view>

#include "data/global_table.h"

namespace kelm {

class TTblPaperForms : public TpGlobalTable {
  KELM_TABLE_CLASS(TTblPaperForms, TpGlobalTable)

 public:
  enum : int {
    CODE, NAME, TOPMARGIN, BOTMARGIN, PRTHEADER, VERTSHORT, PRTCOPIES, FOOTERTEXT, USEGRAYSHADING, PRTVERTLINES,
    ADVANCEDDESIGN, FOOTERSPECIALDSGN, FOOTERONLASTPAGE, ADVANCEDHEADERDESIGN, HEADERSPECIALDSGN, HEADERONFIRSTPAGE,
    USELARGEFONTFORDESC, PRTCOPIESCOLLATE, MARKCOPIES, WATERMARKMSG, CUSTOMINVHEADER, CUSTOMINVHEADERTEXT,
    CUSTOMQUOTHEADER, CUSTOMQUOTHEADERTEXT, CUSTOMSUPORDHEADER, CUSTOMSUPORDHEADERTEXT, CUSTOMCLIORDHEADER,
    CUSTOMCLIORDHEADERTEXT, CUSTOMCLIRTNHEADER, CUSTOMCLIRTNHEADERTEXT
  };
  static constexpr int kCodeWidth = 8;
  // The layout a new table receives.
  static constexpr const char* kFirstLayoutCode = "A4";
  // The highest designed header: 3.55 inches (90.17 mm), in thousandths of a
  // millimetre; a higher band would leave too little of the page to the report.
  static constexpr int kMaxHeaderBandHeight = 90170;

  // The designs a new layout starts with: empty header and footer bands.
  static std::string DefaultFooterDesign();
  static std::string DefaultHeaderDesign();

  // Goes to the nearest layout at or after the code in code order (the last
  // one when none follows); true when its code is that code. A report whose
  // layout went prints with the next one.
  bool FindClosestPaperLayout(std::string_view code);

  // With the new record already appended: copies every declared field of
  // the source layout (a null text of the source keeps the new record's
  // default), then writes the new code (a single blank when empty). Nothing
  // is copied when the source does not exist; false then.
  bool DuplicatePaperForm(std::string_view sourceCode, std::string_view newCode);

  // Writes a designed header into the current layout. A band higher than
  // kMaxHeaderBandHeight (thousandths of a millimetre) is refused with
  // "Header band should not be larger than 10 cm" and the previous design stays.
  bool StoreHeaderDesign(std::string_view design, int bandHeight);
  void StoreFooterDesign(std::string_view design);
  // The current layout's designs as JSON band templates. A design still in
  // the old text form is imported on reading, through the importer's list
  // of what it keeps; it is stored as JSON when the designer next saves it.
  std::string ReadHeaderDesign();
  std::string ReadFooterDesign();

  ~TTblPaperForms() override;

 protected:
  TTblPaperForms() = default;
  void DefineTableProps(TpTableProps& props) const override;
  void DefineField(int fieldNo, const CompanyContext* company) override;
  void NewTableInitialValues() override;
  void DoOnNewRecord() override;
  bool MayDeleteCurrentRecord(std::string& reason) override;
  // Margins and copies outside their limits are refused whoever wrote them.
  void DoBeforePost() override;

 private:
  // The private instance a duplication reads its source from, made on first use.
  TTblPaperForms& GetTablePaperForms();
  std::unique_ptr<TTblPaperForms> duplicationSource_;
};

}  // namespace kelm
