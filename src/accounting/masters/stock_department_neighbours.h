#pragma once
// What the account-related masters ask of the stock departments, which the
// stock subsystem builds above them: the company's departments with their
// father, whether they are terminal (carry items and postings) and whether
// they use the periodical inventory method, in code order. Branch-department
// records and expense accounts are made for the terminal ones. Until the
// stock subsystem installs its answer the company has no department
// (reported as an uninstalled default); tests install their own for a while
// (StockDepartmentNeighboursGuard).
#include <string>
#include <vector>

namespace kelm {

class CompanyContext;
class TableSystem;

// One stock department as the masters see it.
struct TStockDepartment {
  std::string code;
  std::string father;  // empty at the top of the tree
  bool terminal = true;
  bool periodical = false;  // inventory method: periodical, else perpetual
};

class TStockDepartmentNeighbours {
 public:
  virtual ~TStockDepartmentNeighbours() = default;
  // The company's stock departments in code order; none by default.
  virtual std::vector<TStockDepartment> Departments(TableSystem& system, const CompanyContext& company);
};

// The answer in force: the innermost guard's, else the installed one, else "no department".
TStockDepartmentNeighbours& StockDepartmentNeighbours();
// The program's answer (null: back to "no department"). The caller keeps ownership.
void InstallStockDepartmentNeighbours(TStockDepartmentNeighbours* neighbours);

class StockDepartmentNeighboursGuard {
 public:
  explicit StockDepartmentNeighboursGuard(TStockDepartmentNeighbours& neighbours);
  ~StockDepartmentNeighboursGuard();
  StockDepartmentNeighboursGuard(const StockDepartmentNeighboursGuard&) = delete;
  StockDepartmentNeighboursGuard& operator=(const StockDepartmentNeighboursGuard&) = delete;

 private:
  TStockDepartmentNeighbours* previous_;
};

// The department of that code among the answer's; nullptr when there is none.
const TStockDepartment* FindStockDepartment(const std::vector<TStockDepartment>& departments, const std::string& code);

}  // namespace kelm
