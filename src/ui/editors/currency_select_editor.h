#pragma once
// Currency selectors: code selectors over the currency table whose choice
// may be held to a list of currencies (those a bank account or a document
// may use). While the selector has the focus the search and the list offer
// only those; when it leaves, the selector's own filter is back.
#include <string>

#include "ui/editors/code_select_editor.h"
#include "ui/editors/currency_restriction.h"

namespace kelm {

class TGetCurrSelect : public TGetCodeSelect {
  Q_OBJECT
 public:
  explicit TGetCurrSelect(QWidget* parent = nullptr) : TGetCodeSelect(parent) {}
  const std::string& CurrRestrict() const { return restriction_.CurrRestrict(); }
  void SetCurrRestrict(const std::string& codes) { restriction_.SetCurrRestrict(codes); }
  const TCurrRestriction& Restriction() const { return restriction_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TCurrRestriction restriction_;
};

class TDBGetCurrSelect : public TDBGetCodeSelect {
  Q_OBJECT
 public:
  explicit TDBGetCurrSelect(QWidget* parent = nullptr) : TDBGetCodeSelect(parent) {}
  const std::string& CurrRestrict() const { return restriction_.CurrRestrict(); }
  void SetCurrRestrict(const std::string& codes) { restriction_.SetCurrRestrict(codes); }
  const TCurrRestriction& Restriction() const { return restriction_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TCurrRestriction restriction_;
};

// Entering and leaving, shared by both selectors.
void EnterCurrencyRestriction(TCustomGetCodeSelect& selector, TCurrRestriction& restriction);
void LeaveCurrencyRestriction(TCustomGetCodeSelect& selector, TCurrRestriction& restriction);

}  // namespace kelm
