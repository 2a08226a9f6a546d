#pragma once
// How a typed company setting turns into its stored text and back, and how
// the rows of the setting lists become key table entries. Only the settings'
// own source files include this.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/core/company_settings.h"
#include "data/option_tags.h"
#include "foundation/date_text.h"

namespace kelm::settings_detail {

// Reads true when the first character is "T" or "Y" in either case.
bool TextIsTrue(std::string_view text);
// 0 when the text is not a whole number.
int TextToInt(std::string_view text);
// The first character; a space when the text is empty.
char32_t TextToChar(std::string_view text);
// "yyyy-mm-dd"; 0 for an empty or unreadable text.
TpDate TextToDate(std::string_view text);
std::string CharToText(char32_t value);

// The code string of each enumerated setting.
inline std::string_view SettingCodes(TDoWhenMissing) { return kDoWhenMissingCodes; }
inline std::string_view SettingCodes(TPrtPurchaseTotalCV) { return kPrtPurchaseTotalCVCodes; }
inline std::string_view SettingCodes(TPrtPreDefinedColumns) { return kPrtPreDefinedColumnsCodes; }
inline std::string_view SettingCodes(TAmountRoundMthd) { return AmountRoundMthdCodes; }
inline std::string_view SettingCodes(TOnImportStaticError) { return kOnImportStaticErrorCodes; }
template <typename E>
  requires requires { OptionTags(E{}); }
std::string_view SettingCodes(E) {
  return OptionTags(E{}).Chars();
}

template <typename T>
T FromText(std::string_view text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<T, bool>) {
    return TextIsTrue(text);
  } else if constexpr (std::is_same_v<T, int>) {
    return TextToInt(text);
  } else if constexpr (std::is_same_v<T, char32_t>) {
    return TextToChar(text);
  } else if constexpr (std::is_same_v<T, TpDate>) {
    return TextToDate(text);
  } else {
    static_assert(std::is_enum_v<T>);
    return static_cast<T>(EnumPositionOfCode(SettingCodes(T{}), text));
  }
}

template <typename T>
std::string ToText(TSettingArg<T> value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";  // as boolean keys store them
  } else if constexpr (std::is_same_v<T, int>) {
    return std::to_string(value);
  } else if constexpr (std::is_same_v<T, char32_t>) {
    return CharToText(value);
  } else if constexpr (std::is_same_v<T, TpDate>) {
    return Date2SysPack(value);
  } else {
    static_assert(std::is_enum_v<T>);
    return CodeOfEnumPosition(SettingCodes(T{}), static_cast<int>(value));
  }
}

// The key table rows of a setting list.
#define KELM_COMPANY_SETTING_KEY(Kind, Type, Property, Store, Id, Default, Description) \
  {Id, TSettingKind::Kind, Default, Description},
#define KELM_COMPANY_SETTING_ONLY_KEY(Kind, Id, Default, Description) {Id, TSettingKind::Kind, Default, Description},

// The getter and store method of a plain setting, and the store method alone
// of one whose getter is written by hand.
#define KELM_DEFINE_COMPANY_SETTING(Kind, Type, Property, Store, Id, Default, Description)                 \
  Type TpCompanySettings::Get##Property() const { return settings_detail::FromText<Type>(ReadSetting(Id)); } \
  void TpCompanySettings::Store(TSettingArg<Type> value) const {                                             \
    WriteSetting(Id, settings_detail::ToText<Type>(value));                                                  \
  }
#define KELM_DEFINE_COMPANY_SETTING_STORE(Kind, Type, Property, Store, Id, Default, Description) \
  void TpCompanySettings::Store(TSettingArg<Type> value) const {                                  \
    WriteSetting(Id, settings_detail::ToText<Type>(value));                                       \
  }
#define KELM_DEFINE_NO_COMPANY_SETTING(Kind, Id, Default, Description)

// Marks keys of `keys` as kept per operator, or gives them a computed default.
void MarkPerOperator(std::vector<TCompanySettingKey>& keys, std::initializer_list<std::string_view> ids);
void SetComputedDefault(std::vector<TCompanySettingKey>& keys, std::string_view id, TComputedDefault computed);

// The rows of each setting list, in the key table's order.
void AppendLabelSettingKeys(std::vector<TCompanySettingKey>& keys);
void AppendEntrySettingKeys(std::vector<TCompanySettingKey>& keys);

}  // namespace kelm::settings_detail
