#include "app/gui/first_start_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/company_discovery.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_table.h"
#include "app/gui/operator_login_form.h"
#include "foundation/multi_language.h"
#include "foundation/regional.h"
#include "ui/control_support.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

struct OptionCaption {
  TKELMuserOption option;
  const char* caption;
  bool checked;  // ticked when the window opens
};

// The installation-wide modules and features.
constexpr OptionCaption kInstallationOptions[] = {
    {HasNetwork, "multi-user network installation", false},
    {HasLanguageFrench, "French interface", true},
    {HasLanguageArabic, "Arabic interface", true},
    {HasLanguageFarsi, "Farsi interface", false},
    {HasContacts, "contacts", false},
    {HasFollowUp, "follow-up actions", false},
    {HasStockRepGen, "stock report generator", false},
    {HasPayrollRepGen, "payroll report generator", false},
    {HasSupplierOrderExpert, "supplier-orders expert", false},
    {HasQEXexpertKELMlanguage, "the report-and-spreadsheet generation language", false},
    {HasAutoCopy, "automatic copy of posted documents into other companies", false},
    {HasBranchExchange, "branch exchange", false},
    {HasSMSGateway, "SMS gateway", false},
    {HasLoyaltyPoints, "loyalty points", false},
    {UserIsAuditor, "auditor installation", false},
    {CompanyReportsNoUserName, "company reports print no installation-owner name", false},
    {CompanyReportsNoUserCode, "company reports print no installation-owner code", false},
};

// The company's modules, as the company options dialog names them.
constexpr OptionCaption kCompanyOptions[] = {
    {HasAccounting, "has Accounting", true},
    {HasScheduler, "has Scheduler (scheduled transactions, bills, etc.)", false},
    {HasFixedAssets, "has Fixed-Assets (acquisition, depreciation, etc.)", false},
    {HasInvoicing, "has Invoicing & billing", false},
    {HasStock, "has Stock-Control and inventory, Purchase, etc.", false},
    {HasFixAssDataColl, "supports Data-Collectors for Fixed-Assets (with barcode)", false},
    {HasTagPrint, "has Tag-Printing capability (with barcode)", false},
    {HasStockDataColl, "supports Data-Collectors for Stock (with barcode)", false},
    {HasProduction, "has industrial Production control", false},
    {HasBackOffice, "supports KELM Back-Office (in Accounting and/or Invoicing) [BackOff2.doc]", false},
    {HasPayroll, "has Payroll", false},
    {HasPayrollPoints, "has Payroll Points-System", false},
    {HasTimeAttendance, "has support for Time-Attendance equipment", false},
    {HasPayItemsImport, "has pay items import", false},
    {HasHumanResources, "has Human Resources", false},
    {HasGovBudgeting, "has Governmental budgeting", false},
    {HasShipment, "has Shipment & Packaging", false},
    {HasPOSinterface, "supports KELM Tillwave interface", false},
};

// The installation-wide switches that go with an option of the same meaning.
struct GlobalSwitch {
  TKELMuserOption option;
  TKELMuserGlobalOption global;
};
constexpr GlobalSwitch kGlobalSwitches[] = {
    {HasNetwork, HasGlblNetwork},           {UserIsAuditor, UserGlblIsAuditor},
    {HasContacts, HasGlblContacts},         {HasLanguageFrench, HasGlblLanguageFrench},
    {HasLanguageArabic, HasGlblLanguageArabic}, {HasLanguageFarsi, HasGlblLanguageFarsi},
};

QLineEdit* Field(const char* name, int maxLength, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setMaxLength(maxLength);
  return field;
}

QWidget* OptionList(const char* name, const OptionCaption* begin, const OptionCaption* end, int columns,
                    std::vector<std::pair<int, QCheckBox*>>& boxes, QWidget* parent) {
  auto* list = new QWidget(parent);
  list->setObjectName(name);
  auto* grid = new QGridLayout(list);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(2);
  const int count = static_cast<int>(end - begin);
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    // "&" is part of the caption, not a keyboard shortcut.
    auto* box = new QCheckBox(TranslatedCaption(parent, begin[i].caption).replace("&", "&&"), list);
    box->setObjectName(QString("Option%1").arg(begin[i].option));
    box->setChecked(begin[i].checked);
    grid->addWidget(box, i % rows, i / rows);
    boxes.emplace_back(begin[i].option, box);
  }
  return list;
}

}  // namespace

TPasswordRules FirstStartPasswordRules() {
  // The settings' defaults switch every rule off; an administrator without
  // a password would guard nothing.
  TPasswordRules rules;
  rules.SetMinLength = true;
  rules.MinLength = 1;
  return rules;
}

TFirstStartForm::TFirstStartForm(QWidget* parent, FirstStartAttempt attempt)
    : QDialog(parent), create_(std::move(attempt)) {
  setObjectName("FirstStartForm");
  setWindowTitle(TranslatedCaption(this, "KELM - first start"));

  auto* title = new QLabel(TranslatedCaption(this, "Welcome to KELM"), this);
  QFont titleFont = title->font();
  titleFont.setPointSize(titleFont.pointSize() + 6);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setStyleSheet("color: #800000;");
  auto* intro = new QLabel(TranslatedCaption(this,
                                             "This computer holds no KELM data yet: enter the installation, its "
                                             "first administrator and its first company."),
                           this);
  intro->setWordWrap(true);

  // The installation.
  auto* installation = new QGroupBox(TranslatedCaption(this, "installation"), this);
  userCode_ = Field("UserCode", 8, installation);
  fullName_ = Field("FullName", 50, installation);
  address_ = Field("MainAddress", 50, installation);
  currencyLocal_ = Field("CurrencyLocal", 3, installation);
  currencyBase_ = Field("CurrencyBase", 3, installation);
  for (QLineEdit* currency : {currencyLocal_, currencyBase_}) currency->setMaximumWidth(80);
  fiscalRegion_ = new QLabel(installation);
  fiscalRegion_->setObjectName("FiscalRegion");
  auto* installationForm = new QFormLayout;
  installationForm->addRow(TranslatedCaption(this, "user code"), userCode_);
  installationForm->addRow(TranslatedCaption(this, "owner's full name"), fullName_);
  installationForm->addRow(TranslatedCaption(this, "address"), address_);
  installationForm->addRow(TranslatedCaption(this, "local currency"), currencyLocal_);
  installationForm->addRow(TranslatedCaption(this, "fiscal region"), fiscalRegion_);
  installationForm->addRow(TranslatedCaption(this, "base currency"), currencyBase_);
  auto* installationModules = new QVBoxLayout;
  installationModules->addWidget(new QLabel(TranslatedCaption(this, "modules of the installation:"), installation));
  installationModules->addWidget(OptionList("InstallationOptions", std::begin(kInstallationOptions),
                                            std::end(kInstallationOptions), 1, installationOptions_, installation));
  installationModules->addStretch(1);
  auto* installationLayout = new QHBoxLayout(installation);
  installationLayout->addLayout(installationForm, 1);
  installationLayout->addLayout(installationModules, 1);
  installationForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  connect(currencyLocal_, &QLineEdit::textChanged, this, &TFirstStartForm::LocalCurrencyChanged);

  // The first administrator.
  auto* administrator = new QGroupBox(TranslatedCaption(this, "first administrator"), this);
  adminCode_ = Field("AdministratorCode", TTblOperator::kCodeWidth, administrator);
  adminName_ = Field("AdministratorName", 50, administrator);
  // The login window takes at most 16 characters.
  password_ = Field("Password", 16, administrator);
  confirm_ = Field("ConfirmPassword", 16, administrator);
  for (QLineEdit* field : {password_, confirm_}) {
    field->setEchoMode(QLineEdit::Password);
    field->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");  // "*", as the login window shows it
  }
  // Its fields keep to the left half, in line with the other parts' fields.
  auto* administratorForm = new QFormLayout;
  auto* administratorLayout = new QHBoxLayout(administrator);
  administratorLayout->addLayout(administratorForm, 1);
  administratorLayout->addStretch(1);
  administratorForm->addRow(TranslatedCaption(this, "operator code"), adminCode_);
  administratorForm->addRow(TranslatedCaption(this, "name"), adminName_);
  administratorForm->addRow(TranslatedCaption(this, "password"), password_);
  administratorForm->addRow(TranslatedCaption(this, "confirm password"), confirm_);

  // The first company.
  auto* company = new QGroupBox(TranslatedCaption(this, "first company"), this);
  folderName_ = Field("CompanyFolderName", 60, company);
  folderName_->setPlaceholderText(TranslatedCaption(this, "e.g. MY COMPANY 2025"));
  folderName_->setMaxLength(kMaxCompanyFolderNameLength);
  companyCode_ = new QLabel(company);
  companyCode_->setObjectName("CompanyCode");
  companyName_ = Field("CompanyFullName", 50, company);
  auto* companyForm = new QFormLayout;
  companyForm->addRow(TranslatedCaption(this, "folder name"), folderName_);
  companyForm->addRow(TranslatedCaption(this, "company code"), companyCode_);
  companyForm->addRow(TranslatedCaption(this, "full name"), companyName_);
  connect(folderName_, &QLineEdit::textChanged, this, &TFirstStartForm::FolderNameChanged);
  auto* companyModules = new QVBoxLayout;
  companyModules->addWidget(new QLabel(TranslatedCaption(this, "modules of the company:"), company));
  companyModules->addWidget(OptionList("CompanyOptions", std::begin(kCompanyOptions), std::end(kCompanyOptions), 1,
                                       companyOptions_, company));
  companyModules->addStretch(1);
  auto* companyFormAtTop = new QVBoxLayout;
  companyFormAtTop->addLayout(companyForm);
  companyFormAtTop->addStretch(1);
  auto* companyLayout = new QHBoxLayout(company);
  companyLayout->addLayout(companyFormAtTop, 1);
  companyLayout->addLayout(companyModules, 1);

  message_ = new QLabel(this);
  message_->setObjectName("Message");
  message_->setWordWrap(true);
  message_->setStyleSheet("color: #b00000; font-weight: bold;");
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* create = new QPushButton(TranslatedCaption(this, "Create"), this);
  create->setObjectName("CreateButton");
  create->setDefault(true);
  auto* cancel = new QPushButton(TranslatedCaption(this, "Cancel"), this);
  cancel->setObjectName("CancelButton");
  cancel->setAutoDefault(false);
  connect(create, &QPushButton::clicked, this, &TFirstStartForm::CreateButtonClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The three parts, one under the other, scroll together: on a small
  // screen the window keeps its title, message and buttons in view.
  auto* parts = new QWidget;
  parts->setObjectName("FirstStartParts");
  auto* column = new QVBoxLayout(parts);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(installation);
  column->addWidget(administrator);
  column->addWidget(company);
  column->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("FirstStartScroll");
  scroll->setWidget(parts);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(message_, 1);
  buttons->addWidget(create, 0, Qt::AlignBottom);
  buttons->addWidget(cancel, 0, Qt::AlignBottom);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addWidget(title);
  layout->addWidget(intro);
  layout->addWidget(scroll, 1);
  layout->addLayout(buttons);
  // As large as it likes, as far as the screen goes.
  QSize size(900, 700);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size());
  resize(size);
  LocalCurrencyChanged();
  FolderNameChanged();
  userCode_->setFocus();
}

void TFirstStartForm::LocalCurrencyChanged() {
  // An unknown currency belongs to no particular region.
  TUserFiscalRegion region = usrRegionAny;
  IdentifyRegional(FromQString(currencyLocal_->text()), region);
  fiscalRegion_->setText(ToQString(XFormat(FiscalRegionName(region))));
}

void TFirstStartForm::FolderNameChanged() {
  // The code the company gets, seen before anything is made.
  companyCode_->setText(ToQString(CompanyCodeFromFolderName(FromQString(folderName_->text()))));
}

FirstStartAnswers TFirstStartForm::Typed() const {
  FirstStartAnswers a;
  TKELMUserRecord& owner = a.installation.owner;
  owner.UserCode = FromQString(userCode_->text());
  owner.FullName = FromQString(fullName_->text());
  owner.MainAddress = FromQString(address_->text());
  owner.CurrencyLocal = FromQString(currencyLocal_->text());
  owner.CurrencyBase = FromQString(currencyBase_->text());
  for (const auto& [option, box] : installationOptions_)
    if (box->isChecked()) owner.Options.Include(option);
  for (const GlobalSwitch& s : kGlobalSwitches)
    if (owner.Options.Has(s.option)) owner.OptionsGlobal |= 1u << s.global;
  a.installation.companyFolderName = FromQString(folderName_->text());
  a.installation.companyFullName = FromQString(companyName_->text());
  for (const auto& [option, box] : companyOptions_)
    if (box->isChecked()) a.installation.companyOptions.Include(option);
  a.administratorCode = FromQString(adminCode_->text());
  a.administratorName = FromQString(adminName_->text());
  a.administratorPassword = FromQString(password_->text());
  return a;
}

std::string TFirstStartForm::CheckAnswers(FirstStartAnswers& answers, QWidget** field) const {
  answers = Typed();
  QWidget* where = nullptr;
  std::string problem = CheckNewInstallation(answers.installation);
  if (!problem.empty()) {
    // The field the message speaks of.
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"The user code", userCode_},          {"The owner's name", fullName_},
        {"The address", address_},             {"The local currency", currencyLocal_},
        {"The base currency", currencyBase_},  {"The company folder", folderName_},
        {"The company's name", companyName_},
    };
    for (const auto& [start, edit] : fields)
      if (problem.starts_with(start)) where = edit;
  } else if (problem = TTblOperator::CodeProblem(answers.administratorCode); !problem.empty()) {
    where = adminCode_;
  } else if (password_->text() != confirm_->text()) {
    problem = kPasswordsDoNotMatch;
    where = password_;
  } else if (std::string rules; !IsPasswordValid(answers.administratorPassword, FirstStartPasswordRules(), rules)) {
    problem = rules;
    where = password_;
  }
  if (field) *field = where;
  return problem;
}

void TFirstStartForm::CreateButtonClick() {
  FirstStartAnswers answers;
  QWidget* field = nullptr;
  const std::string problem = CheckAnswers(answers, &field);
  if (!problem.empty()) {
    // What was typed stays for the user to correct.
    message_->setText(SystemMessageText(problem));
    if (field) field->setFocus();
    return;
  }
  if (create_) {
    message_->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    const std::string failed = create_(answers);
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (!failed.empty()) {
      // Nothing was kept; what was typed stays for another try.
      message_->setText(SystemMessageText(failed));
      return;
    }
  }
  message_->clear();
  answers_ = std::move(answers);
  accept();
}

}  // namespace kelm
