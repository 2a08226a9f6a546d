#pragma once
// Sending a report by e-mail as a PDF attachment. The SMTP way goes through
// libcurl and only over an encrypted connection (STARTTLS or TLS from the
// start): a server that offers no TLS is refused and its certificate is
// always verified (against the system's authorities, or a certificate file
// named in the company's e-mail settings for a company's own server). The
// password is read from the sealed store only to log in and is never logged.
// The subject and addresses lose any line breaks; a subject outside ASCII is
// encoded as the mail standard asks. The attachment is written to a private
// temporary file and deleted after sending. The desktop way hands the file to
// the desktop's mail program with an argument list.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelm {

class CompanyContext;
class SecretStore;
class TpTableOwner;

// The company's mail server for reports.
struct TReportMailServer {
  // "host", "host:port", or with the scheme "smtps://" (TLS from the start,
  // also port 465) or "smtp://" (STARTTLS). Port 25 when none is given.
  std::string host;
  std::string userName, password;  // no login when the user name is empty
  std::string sender;
  std::string caFile;  // a certificate authority file; empty: the system's
};

// One report to send.
struct TReportMail {
  std::string recipient;
  std::string subject;          // the report's title
  std::string attachmentName;   // shown to the recipient, ".pdf" added
  std::filesystem::path attachment;
};

struct TMailResult {
  bool sent = false;
  std::string cause;  // translated; why the mail was not sent
};

// The server settings of the company: host, user, sender, certificate file
// and the password from the sealed store.
TReportMailServer ReportMailServerOf(const CompanyContext& company, const SecretStore& secrets,
                                     TpTableOwner* owner = nullptr);
// The company's certificate authority file for its mail server (empty: the
// system's authorities).
std::string EmailCaFileSetting(const CompanyContext& company, TpTableOwner* owner = nullptr);
void StoreEmailCaFileSetting(const CompanyContext& company, std::string_view path, TpTableOwner* owner = nullptr);

// A text for a header line: line breaks removed, trimmed.
std::string MailHeaderText(std::string_view text);
// The subject as a header value: as it is in ASCII, else RFC 2047 encoded
// words (UTF-8, base64) folded on several lines.
std::string EncodeMailSubject(std::string_view subject);
// The whole message: headers, an empty text part and the attachment.
std::string BuildReportMailMessage(const TReportMailServer& server, const TReportMail& mail,
                                   const std::string& attachmentBytes);

// Sends one mail through the server.
TMailResult SendReportMail(const TReportMailServer& server, const TReportMail& mail);

// The SMTP run of a report form: the report is written by `writePdf` into a
// private temporary file under `tempRoot`, sent to `recipient` with the
// title as subject and attachment name, and the file is deleted whatever
// happens. A missing recipient is refused before anything is written.
TMailResult SendReportByMail(const TReportMailServer& server, std::string_view recipient, std::string_view title,
                             const std::filesystem::path& tempRoot,
                             const std::function<void(const std::filesystem::path&)>& writePdf);

// The desktop way: the mail program's argument list for a new message with
// the file attached.
std::vector<std::string> DesktopMailArguments(std::string_view recipient, std::string_view subject,
                                              const std::filesystem::path& attachment);
// The desktop way of a report form: the report is written by `writePdf` into
// a private folder under `tempRoot` (the session's work folder, removed with
// it: the mail program reads the file after this returns) and handed to the
// mail program. A program that cannot be started names its cause.
TMailResult SendReportByDesktopMail(std::string_view recipient, std::string_view title,
                                    const std::filesystem::path& tempRoot,
                                    const std::function<void(const std::filesystem::path&)>& writePdf);

}  // namespace kelm
