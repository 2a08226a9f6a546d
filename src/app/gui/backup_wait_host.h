#pragma once
// The backup plan as the operator who quits sees it: its questions and
// errors in message windows, and a wait window while the archive is made.
#include <memory>

#include "app/core/backup_plan.h"

class QWidget;

namespace kelm {

class BackupWaitHost final : public BackupPlanHost {
 public:
  explicit BackupWaitHost(QWidget* owner);
  ~BackupWaitHost() override;
  bool AskYesNo(std::string_view question) override;
  void ShowError(std::string_view message) override;
  void BeginWait(const std::vector<std::string>& lines) override;
  void Progress(std::string_view step, int percent) override;
  void EndWait() override;

 private:
  struct Window;
  QWidget* owner_;
  std::unique_ptr<Window> wait_;
};

}  // namespace kelm
