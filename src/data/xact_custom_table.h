#pragma once
// The common base of the tables that hold business documents: a header
// table and its line table name each other as partners, both are keyed by
// the document's serial ID, and a line table reaches its header through the
// partner's public instance of the same company.
#include <string>

#include "data/serial_id_table.h"
#include "data/xact_types.h"
#include "foundation/date_value.h"

namespace kelm {

class TpXactCustomTable : public TpSerialIDTable {
  KELM_ABSTRACT_TABLE_CLASS(TpXactCustomTable, TpSerialIDTable)

 public:
  // The public instance of the partner class for the same company.
  TpCustomTable& GetPublicPartnerTable();

 protected:
  TpXactCustomTable() = default;
  void DefineTableProps(TpTableProps& props) const override;
  // The partner is named, is a document table for a line table and a line
  // table for a document table; buffer tables may go without one.
  void TablePropsCheck(TpTableProps& props) const override;
  bool IsTransactionTable() const override { return true; }
  // Which kind of table the partner must be.
  virtual bool IsDocumentTable() const = 0;

  // The document type being certified, the company's opening date and
  // whether a post met a duplicate key.
  int FCertifyCurrentDocument = 0;
  TpDate FCompanyOpeningDate = 0;
  bool FKeyViolationOccured = false;
};

}  // namespace kelm
