#pragma once
// The module and feature options by name. Options 2 to 27 are decided by the
// installation for every company; options 49 to 69 are chosen per company.
// The numbers are stored (the configuration file keeps one bit per option):
// unnamed numbers are placeholders that must keep their place.
#include "data/user_options.h"

namespace kelm {

inline constexpr TKELMuserOption CompanyReportsNoUserName = 2;
inline constexpr TKELMuserOption HasNetwork = 4;
inline constexpr TKELMuserOption HasStockRepGen = 7;
inline constexpr TKELMuserOption HasSupplierOrderExpert = 8;
inline constexpr TKELMuserOption HasSMSGateway = 9;
inline constexpr TKELMuserOption HasQEXexpertKELMlanguage = 11;
inline constexpr TKELMuserOption HasAutoCopy = 12;
inline constexpr TKELMuserOption HasBranchExchange = 13;
inline constexpr TKELMuserOption HasFollowUp = 14;
inline constexpr TKELMuserOption UserIsAuditor = 15;
inline constexpr TKELMuserOption HasLanguageFrench = 16;
inline constexpr TKELMuserOption HasLanguageArabic = 17;
inline constexpr TKELMuserOption HasLanguageFarsi = 18;
inline constexpr TKELMuserOption HasPayrollRepGen = 24;
inline constexpr TKELMuserOption HasContacts = 25;
inline constexpr TKELMuserOption CompanyReportsNoUserCode = 26;
inline constexpr TKELMuserOption HasLoyaltyPoints = 27;

inline constexpr TKELMuserOption HasAccounting = 49;
inline constexpr TKELMuserOption HasScheduler = 50;
inline constexpr TKELMuserOption HasFixedAssets = 51;
inline constexpr TKELMuserOption HasInvoicing = 52;
inline constexpr TKELMuserOption HasStock = 56;
inline constexpr TKELMuserOption HasFixAssDataColl = 57;
inline constexpr TKELMuserOption HasTagPrint = 58;
inline constexpr TKELMuserOption HasStockDataColl = 59;
inline constexpr TKELMuserOption HasProduction = 60;
inline constexpr TKELMuserOption HasBackOffice = 61;
inline constexpr TKELMuserOption HasPayroll = 62;
inline constexpr TKELMuserOption HasPayrollPoints = 63;
inline constexpr TKELMuserOption HasTimeAttendance = 64;
inline constexpr TKELMuserOption HasPayItemsImport = 65;
inline constexpr TKELMuserOption HasHumanResources = 66;
inline constexpr TKELMuserOption HasGovBudgeting = 67;
inline constexpr TKELMuserOption HasShipment = 68;
inline constexpr TKELMuserOption HasPOSinterface = 69;

inline constexpr TKELMuserOption kFirstGlobalOption = 2;
inline constexpr TKELMuserOption kLastGlobalOption = 27;
inline constexpr TKELMuserOption kFirstCompanyOption = 49;
inline constexpr TKELMuserOption kLastCompanyOption = 69;

}  // namespace kelm
