#include "reports/report_mail.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/core/company_settings_fixture.h"
#include "app/core/external_program.h"
#include "app/core/secret_store.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ReportMailMessage, HeadersLoseLineBreaksAndSubjectsOutsideAsciiAreEncoded) {
  struct Case {
    std::string subject, header;
  };
  const std::vector<Case> cases = {
      {"Sales ledger", "Sales ledger"},
      {" Sales\r\nBcc: all@example.com ", "SalesBcc: all@example.com"},
      {"\xD9\x83\xD8\xB4\xD9\x81", "=?UTF-8?B?2YPYtNmB?="},
      {"Relev\xC3\xA9", "=?UTF-8?B?UmVsZXbDqQ==?="},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeMailSubject(c.subject), c.header);

  // A long subject is folded into encoded words of at most 75 characters,
  // never cutting a character in two.
  std::string arabic;
  for (int i = 0; i < 40; ++i) arabic += "\xD9\x83";
  const std::string folded = EncodeMailSubject(arabic);
  std::size_t start = 0;
  int words = 0;
  while (start < folded.size()) {
    std::size_t end = folded.find("\r\n ", start);
    if (end == std::string::npos) end = folded.size();
    EXPECT_LE(end - start, 75u);
    ++words;
    start = end + 3;
  }
  EXPECT_EQ(words, 2);

  TReportMailServer server;
  server.sender = "reports@example.com\r\nBcc: x@example.com";
  TReportMail mail{"ann@example.com\n", "Sales", "Sales", {}};
  const std::string message = BuildReportMailMessage(server, mail, "%PDF");
  EXPECT_NE(message.find("\r\nFrom: reports@example.comBcc: x@example.com\r\n"), std::string::npos);
  EXPECT_NE(message.find("\r\nTo: ann@example.com\r\n"), std::string::npos);
  EXPECT_NE(message.find("filename=\"Sales.pdf\""), std::string::npos);
  EXPECT_NE(message.find("\r\nJVBERg==\r\n"), std::string::npos);
}

TEST(ReportMailDesktop, TheMailProgramGetsAnArgumentList) {
  EXPECT_EQ(DesktopMailArguments("ann@example.com\r\n", "Sales; rm -rf ~", "/tmp/~KELMx/Report00.PDF"),
            (std::vector<std::string>{"xdg-email", "--subject", "Sales; rm -rf ~", "--attach",
                                      "/tmp/~KELMx/Report00.PDF", "ann@example.com"}));
}

// A certificate authority made for the tests, and a server certificate it
// signed for 127.0.0.1.
class TestCertificates {
 public:
  TestCertificates() {
    const fs::path ext = dir_.path() / "ext.cnf";
    std::ofstream(ext) << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
    Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", Path("ca.key"), "-out", Ca(),
         "-subj", "/CN=KELM test authority", "-days", "2"});
    Run({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", Key(), "-out", Path("server.csr"), "-subj",
         "/CN=localhost"});
    Run({"openssl", "x509", "-req", "-in", Path("server.csr"), "-CA", Ca(), "-CAkey", Path("ca.key"),
         "-CAcreateserial", "-out", Cert(), "-days", "2", "-extfile", ext.string()});
  }
  std::string Ca() const { return Path("ca.pem"); }
  std::string Cert() const { return Path("server.pem"); }
  std::string Key() const { return Path("server.key"); }

 private:
  std::string Path(const char* name) const { return (dir_.path() / name).string(); }
  void Run(const std::vector<std::string>& args) {
    const ProgramRun run = RunProgram(args, true, dir_.path() / "openssl.log");
    ASSERT_TRUE(run.started && run.exitCode == 0) << ReadAll(dir_.path() / "openssl.log");
  }
  test::TempDir dir_;
};

// The aiosmtpd server of smtp_test_server.py in one mode, stopped at the end.
class TestMailServer {
 public:
  TestMailServer(const std::string& mode, const TestCertificates& certificates) {
    const fs::path script = fs::path(KELM_TRANSLATIONS_DIR).parent_path() / "tests/reports/core/smtp_test_server.py";
    const ProgramRun run = RunProgram({"/usr/bin/python3", script.string(), mode, folder_.path().string(),
                                       certificates.Cert(), certificates.Key()},
                                      false, folder_.path() / "server.log");
    EXPECT_TRUE(run.started) << run.failure;
    for (int i = 0; i < 200 && !fs::exists(folder_.path() / "port"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    port_ = ReadAll(folder_.path() / "port");
    EXPECT_FALSE(port_.empty()) << ReadAll(folder_.path() / "server.log");
  }
  ~TestMailServer() { std::ofstream(folder_.path() / "stop") << ""; }
  const std::string& Port() const { return port_; }
  std::string Received(const char* name) const { return ReadAll(folder_.path() / name); }

 private:
  test::TempDir folder_;
  std::string port_;
};

class ReportMailSmtpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { certificates_ = new TestCertificates(); }
  static void TearDownTestSuite() {
    delete certificates_;
    certificates_ = nullptr;
  }
  static TestCertificates* certificates_;
};
TestCertificates* ReportMailSmtpTest::certificates_ = nullptr;

TEST_F(ReportMailSmtpTest, OnlyAnEncryptedVerifiedConnectionCarriesTheReport) {
  const std::string title = "\xD9\x83\xD8\xB4\xD9\x81 Sales ledger";
  const std::string pdf = "%PDF-1.4\nSales ledger, page 1 of 1\n\x01\x02\xFF";
  struct Case {
    std::string mode, scheme;
    bool withAuthority, sent;
    std::string cause;  // its start
  };
  const std::vector<Case> cases = {
      {"plain", "", true, false, "the mail server offers no encrypted connection (TLS)"},
      {"starttls", "", true, true, ""},
      {"implicit", "smtps://", true, true, ""},
      {"starttls", "smtp://", false, false, "the certificate of the mail server could not be verified"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TestMailServer mailServer(c.mode, *certificates_);
    TReportMailServer server{c.scheme + "127.0.0.1:" + mailServer.Port(), "ann", "s3cret pass",
                             "reports@example.com", c.withAuthority ? certificates_->Ca() : std::string()};
    test::TempDir temp;
    fs::path written;
    const TMailResult result = SendReportByMail(server, "boss@example.com", title, temp.path(), [&](const fs::path& f) {
      written = f;
      std::ofstream(f, std::ios::binary) << pdf;
      EXPECT_EQ(fs::status(f.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    });
    EXPECT_EQ(result.sent, c.sent) << result.cause;
    EXPECT_EQ(result.cause.rfind(c.cause, 0), 0u) << result.cause;
    // The attachment's private file and folder are gone either way.
    EXPECT_FALSE(written.empty());
    EXPECT_TRUE(fs::is_empty(temp.path()));
    if (!c.sent) continue;
    EXPECT_EQ(mailServer.Received("attachment.bin"), pdf);
    EXPECT_EQ(mailServer.Received("subject.txt"), title);
    EXPECT_EQ(mailServer.Received("attachment-name.txt"), title + ".pdf");
    EXPECT_EQ(mailServer.Received("rcpt.txt"), "boss@example.com");
    EXPECT_EQ(mailServer.Received("login.txt"), "ann\ns3cret pass");
  }
}

TEST_F(ReportMailSmtpTest, AWrongPasswordAndAMissingRecipientNameTheirCause) {
  TestMailServer mailServer("starttls", *certificates_);
  TReportMailServer server{"127.0.0.1:" + mailServer.Port(), "ann", "wrong", "reports@example.com",
                           certificates_->Ca()};
  test::TempDir temp;
  bool written = false;
  auto write = [&](const fs::path& f) {
    written = true;
    std::ofstream(f) << "%PDF";
  };
  TMailResult result = SendReportByMail(server, "boss@example.com", "Sales", temp.path(), write);
  EXPECT_FALSE(result.sent);
  EXPECT_EQ(result.cause,
            "Authentication with SMTP server failed, please recheck your email settings for reports in the technical "
            "maintenance!");
  written = false;
  result = SendReportByMail(server, " \r\n", "Sales", temp.path(), write);
  EXPECT_EQ(result.cause, "you must specify the recipient address");
  EXPECT_FALSE(written);
  server.host = "Host Server";
  result = SendReportByMail(server, "boss@example.com", "Sales", temp.path(), write);
  EXPECT_EQ(result.cause, "no mail server is set in the e-mail settings of the company");
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

// The company's settings give the server; the password comes from the
// sealed store.
class ReportMailSettingsTest : public test::CompanySettingsTest {};

TEST_P(ReportMailSettingsTest, TheCompanySettingsGiveTheServerAndTheSealedPassword) {
  test::TempDir keys;
  SecretStore secrets((keys.path() / "secret.key").string());
  settings_->StoreEmailHostSettingsInRegistry("smtps://mail.example.com:465");
  settings_->StoreEmailUserNameSettingsInRegistry("ann");
  settings_->StoreEmailSenderSettingsInRegistry("reports@example.com");
  settings_->StoreEmailPasswordSettingsInRegistry("s3cret pass", secrets);
  StoreEmailCaFileSetting(*company_, "/etc/kelm/mail-ca.pem");
  const TReportMailServer server = ReportMailServerOf(*company_, secrets);
  EXPECT_EQ(server.host, "smtps://mail.example.com:465");
  EXPECT_EQ(server.userName, "ann");
  EXPECT_EQ(server.sender, "reports@example.com");
  EXPECT_EQ(server.password, "s3cret pass");
  EXPECT_EQ(server.caFile, "/etc/kelm/mail-ca.pem");
  EXPECT_EQ(settings_->ReadSetting("EMAIL.SETTINGS.PASSWORD").find("s3cret"), std::string::npos);
}

KELM_INSTANTIATE_ENGINE_TESTS(ReportMailSettingsTest);

}  // namespace
}  // namespace kelm
