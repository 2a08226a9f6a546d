#pragma once
// TFindAuxilByName: the find dialog over the accounts of third parties. Its
// check box limits the list to administrative accounts (and then lists them
// all with an empty search text); its deep search also looks into the
// address, the comments and the second description. An account the
// operator may not see is listed as "<Restricted>", and only when its code
// holds the words. The caller's table is put back on the chosen account
// on whichever of its orders it reads (smart names included).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/editors/find_by_name_form.h"

class QCheckBox;

namespace kelm {

class TTblAuxilAct;

class TFindAuxilByName : public TFindByNameForm {
  Q_OBJECT

 public:
  // As the general dialog's launch, on an auxiliary accounts table.
  static bool LaunchFindForm(TpCustomTable& table, std::string& keyStorage, std::string_view codeFieldName,
                             std::string_view nameFieldName, const TFindRecordFilter& filter = {});

  TFindAuxilByName(TpCustomTable& table, std::string_view keyText, std::string_view codeFieldName,
                   std::string_view nameFieldName, TFindRecordFilter filter = {});
  ~TFindAuxilByName() override;

  QCheckBox* ChBxAdministrativeOnly;

 protected:
  bool IfSearchConditionTrue(const TFoundRow& row) override;
  bool CanPerformSearch() const override;
  TpCustomTable* PositionOnQueryRow(const TFoundRow& row) override;
  std::vector<std::string> DeepSearchTexts() override;

 private:
  // The caller's table on the chosen account, by code or by its smart name.
  static bool PositionChosen(TpCustomTable& table, const TFoundRow& chosen);

  // The accounts by code, for the rows the query reads.
  std::unique_ptr<TTblAuxilAct> byCode_;
};

// Makes the find-by-name of auxiliary accounts open this dialog.
void InstallAuxilFindByName();

}  // namespace kelm
