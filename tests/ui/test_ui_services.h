#pragma once
// What dialogs ask of the running system, as plain values a test sets,
// installed while the object lives; the mails it would send are kept.
#include <string>
#include <vector>

#include "ui/ui_services.h"

namespace kelm::test {

class TestUiServices final : public UiServices {
 public:
  TestUiServices() { InstallUiServices(this); }
  ~TestUiServices() override { InstallUiServices(nullptr); }
  TestUiServices(const TestUiServices&) = delete;
  TestUiServices& operator=(const TestUiServices&) = delete;

  TBubbleMessageSetting bubbleSettings;
  std::string supportAddress;
  bool developerPreview = false;
  ErrorHeaderFacts header;
  bool commandLine256 = false;
  std::vector<std::string> mails;  // "to|body"

  TBubbleMessageSetting BubbleSettings() const override { return bubbleSettings; }
  std::string SupportAddress() const override { return supportAddress; }
  std::string ProductFullName() const override { return "KELM2"; }
  bool DeveloperPreview() const override { return developerPreview; }
  ErrorHeaderFacts ErrorHeader() const override { return header; }
  bool SendMail(const std::string& to, const std::string& body) override {
    mails.push_back(to + "|" + body);
    return true;
  }
  bool CommandLine256() const override { return commandLine256; }
};

}  // namespace kelm::test
