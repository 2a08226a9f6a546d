#pragma once
// What the table framework needs to know of one company. The application
// core's company object implements it; tests use a small stand-in.
#include <filesystem>
#include <string>
#include <string_view>

#include "data/user_options.h"

namespace kelm {

class CompanyContext {
 public:
  virtual ~CompanyContext() = default;

  // The company code as stored (at most 8 characters, no spaces) and in upper case.
  virtual const std::string& Code() const = 0;
  std::string CodeUpper() const;
  // Position of the company among the installation's companies (registers
  // are grouped by it; global registers count as -1).
  virtual int Number() const = 0;
  // The company's folder under the data root.
  virtual std::filesystem::path Folder() const = 0;
  // The company's module options.
  virtual const TUserOptionSet& Options() const = 0;
  bool HasAnyOption(const TUserOptionSet& wanted) const { return wanted.SatisfiedBy(Options()); }
  bool HasOption(TKELMuserOption option) const { return Options().Has(option); }
  // A valid branch code for this company: an empty branch becomes the
  // current branch; an invalid or unknown one is replaced by the company's choice.
  virtual std::string ValidateBranchCode(std::string_view branch) const = 0;
};

}  // namespace kelm
