#include "ui/ui_services.h"

#include <map>
#include <memory>

namespace kelm {
namespace {

UiServices Defaults() {
  UiServices s;
  s.bubbleSettings = [] { return TBubbleMessageSetting{}; };
  s.supportAddress = [] { return std::string(); };
  s.productFullName = [] { return std::string("KELM"); };
  s.developerPreview = [] { return false; };
  s.debugMode = [] { return false; };
  s.errorHeaderFacts = [] { return ErrorHeaderFacts{}; };
  s.fiscalRegionName = [] { return std::string(); };
  s.fiscalRegion = [] { return 0; };
  s.userCodeUpper = [] { return std::string(); };
  s.operatorHasSemaphoreRight = [](int) { return true; };
  s.arabicAnchoring = [] { return false; };
  s.sendMail = [](const std::string&, const std::string&) { return false; };
  s.commandLine256 = [] { return false; };
  s.groupAccess = [](const std::string&) { return 0; };
  auto kept = std::make_shared<std::map<std::string, long long>>();
  s.readKeptInteger = [kept](const std::string& id, long long& value) {
    auto it = kept->find(id);
    if (it == kept->end()) return false;
    value = it->second;
    return true;
  };
  s.writeKeptInteger = [kept](const std::string& id, long long value) { (*kept)[id] = value; };
  return s;
}

UiServices& Instance() {
  static UiServices services = Defaults();
  return services;
}

}  // namespace

UiServices& Ui() { return Instance(); }
void ResetUiServices() { Instance() = Defaults(); }

}  // namespace kelm
