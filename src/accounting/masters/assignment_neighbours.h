#pragma once
// Who is assigned to a business unit or answers to a responsible: the
// employees and the fixed-asset items, which belong to subsystems of their
// own. Until those subsystems answer there is no one to list and the
// windows leave their pages out (reported as an uninstalled default). The
// program installs their answer once they exist; tests install their own for
// a while (AssignmentNeighboursGuard).
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

class CompanyContext;
class TableSystem;

// One line of such a list: a code, a second column and a name.
struct TAssignedRow {
  std::string Code;
  std::string Detail;  // an employee's subroll, an item's location
  std::string Name;
};

class TAssignmentNeighbours {
 public:
  virtual ~TAssignmentNeighbours() = default;
  // Whether employees exist to be listed in the company.
  virtual bool HasEmployees(const CompanyContext& company) {
    (void)company;
    return false;
  }
  // The employees of the unit that are not terminated (code, subroll, name).
  virtual std::vector<TAssignedRow> EmployeesOfBusinessUnit(TableSystem& system, const CompanyContext& company,
                                                            std::string_view aUnit) {
    (void)system, (void)company, (void)aUnit;
    return {};
  }
  // Whether fixed-asset items exist to be listed in the company.
  virtual bool HasFixedAssetItems(const CompanyContext& company) {
    (void)company;
    return false;
  }
  // The terminal fixed-asset items the responsible answers for (code, location, name).
  virtual std::vector<TAssignedRow> FixedAssetItemsOfResponsible(TableSystem& system, const CompanyContext& company,
                                                                 std::string_view aResponsible) {
    (void)system, (void)company, (void)aResponsible;
    return {};
  }
};

// The answer in force: the innermost guard's, else the installed one, else none.
TAssignmentNeighbours& AssignmentNeighbours();
// The program's answer (null: back to none).
void InstallAssignmentNeighbours(TAssignmentNeighbours* neighbours);

class AssignmentNeighboursGuard {
 public:
  explicit AssignmentNeighboursGuard(TAssignmentNeighbours& neighbours);
  ~AssignmentNeighboursGuard();
  AssignmentNeighboursGuard(const AssignmentNeighboursGuard&) = delete;
  AssignmentNeighboursGuard& operator=(const AssignmentNeighboursGuard&) = delete;

 private:
  TAssignmentNeighbours* previous_;
};

}  // namespace kelm
