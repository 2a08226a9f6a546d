#pragma once
// The operator logged in to this program instance. The system object owns
// exactly one; before login it reads as nobody.
#include <string>

#include "foundation/date_value.h"

namespace kelm {

inline constexpr const char* kNoOperatorCode = "NO LOGIN";
inline constexpr const char* kNoOperatorName = "no operator logged-in yet";

class TCurrentOperator {
 public:
  TCurrentOperator() = default;

  bool IsLogged() const { return FIsLogged; }
  const std::string& Code() const { return FCode; }
  const std::string& Name() const { return FName; }
  // The group's number as text: also the position of the group's character
  // in an access string.
  const std::string& GroupCode() const { return FGroupCode; }
  // The administrator flag, and every operator while debug mode is on.
  bool GetIsAdministrator() const;
  bool IsAdministrator() const { return GetIsAdministrator(); }
  TpDate DateLogged() const { return FDateLogged; }
  // Seconds since midnight.
  int TimeLogged() const { return FTimeLogged; }

  // Puts an operator in place once its login is accepted; Logout returns to nobody.
  void SetLogged(std::string code, std::string name, std::string groupCode, bool administrator,
                 TpDate dateLogged, int timeLogged);
  void ClearLogged();

 private:
  std::string FCode{kNoOperatorCode};
  std::string FName{kNoOperatorName};
  std::string FGroupCode;
  bool FIsAdministrator = false;
  bool FIsLogged = false;
  TpDate FDateLogged = 0;
  int FTimeLogged = 0;
};

}  // namespace kelm
