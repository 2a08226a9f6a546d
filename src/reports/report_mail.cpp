#include "reports/report_mail.h"

#include <curl/curl.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>

#include "app/core/company_settings.h"
#include "app/core/external_program.h"
#include "data/registry_keys.h"
#include "foundation/errors.h"
#include "foundation/file_helpers.h"
#include "foundation/multi_language.h"

namespace kelm {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCaFileKey = "EMAIL.SETTINGS.CAFILE";
// The host setting's value before anyone set it.
constexpr std::string_view kUnsetHost = "Host Server";
constexpr long kConnectSeconds = 20;
constexpr long kSendSeconds = 120;

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], kDigits[v & 63]};
  }
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += {kDigits[v >> 18], kDigits[(v >> 12) & 63], kDigits[(v >> 6) & 63], '='};
  }
  return out;
}

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Encoded words of at most 75 characters: whole UTF-8 characters, at most
// 45 bytes each.
std::vector<std::string> EncodedWords(std::string_view text) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size()) {
      std::size_t next = end + 1;
      while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
      if (next - start > 45) break;
      end = next;
    }
    if (end == start) end = start + 1;
    words.push_back("=?UTF-8?B?" + Base64(text.substr(start, end - start)) + "?=");
    start = end;
  }
  return words;
}

// A quoted header parameter (a file name).
std::string QuotedParameter(std::string_view text) {
  std::string value = MailHeaderText(text);
  if (!IsAscii(value)) {
    std::string joined;
    for (const std::string& w : EncodedWords(value)) joined += w;
    return "\"" + joined + "\"";
  }
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string MailDate() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &tm);
  return text;
}

std::string Boundary() {
  std::random_device random;
  std::ostringstream s;
  s << "KELM-report-" << std::hex << random() << random();
  return s.str();
}

// The URL of the server; `implicitTls` when TLS starts with the connection.
std::string ServerUrl(std::string host) {
  bool implicitTls = false;
  if (host.rfind("smtps://", 0) == 0) {
    implicitTls = true;
    host.erase(0, 8);
  } else if (host.rfind("smtp://", 0) == 0) {
    host.erase(0, 7);
  }
  while (!host.empty() && host.back() == '/') host.pop_back();
  const std::size_t colon = host.rfind(':');
  std::string port = colon == std::string::npos ? std::string() : host.substr(colon + 1);
  if (port.empty()) port = "25";
  if (colon != std::string::npos) host.erase(colon);
  if (port == "465") implicitTls = true;
  return std::string(implicitTls ? "smtps://" : "smtp://") + host + ":" + port;
}

struct Upload {
  std::string_view text;
  std::size_t sent = 0;
};

std::size_t ReadUpload(char* buffer, std::size_t size, std::size_t count, void* data) {
  auto* upload = static_cast<Upload*>(data);
  const std::size_t n = std::min(size * count, upload->text.size() - upload->sent);
  std::memcpy(buffer, upload->text.data() + upload->sent, n);
  upload->sent += n;
  return n;
}

std::string CauseOf(CURLcode code, const char* detail) {
  switch (code) {
    case CURLE_USE_SSL_FAILED:
      return XFormat("the mail server offers no encrypted connection (TLS); reports are not sent without one");
    case CURLE_LOGIN_DENIED:
      return XFormat(
          "Authentication with SMTP server failed, please recheck your email settings for reports in the "
          "technical maintenance!");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return XFormat("the certificate of the mail server could not be verified: %s",
                     {std::string(*detail ? detail : curl_easy_strerror(code))});
    default:
      return *detail ? std::string(detail) : std::string(curl_easy_strerror(code));
  }
}

// The private folder of one attachment, removed with what it holds.
class PrivateAttachment {
 public:
  explicit PrivateAttachment(const fs::path& root)
      : folder_(MakeTempFolder(root, "~KELMmail")), file_(folder_ / MakeTempFile(folder_, "Report", ".PDF")) {}
  ~PrivateAttachment() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  PrivateAttachment(const PrivateAttachment&) = delete;
  PrivateAttachment& operator=(const PrivateAttachment&) = delete;
  const fs::path& File() const { return file_; }

 private:
  fs::path folder_;
  fs::path file_;
};

}  // namespace

std::string EmailCaFileSetting(const CompanyContext& company, TpTableOwner* owner) {
  TpRegistryKeyString key(owner, kCaFileKey, false, rkcSpecifiedCompany, 0,
                          "email-settings-certificate authority file", "");
  key.SetCompany(company);
  return key.GetString();
}

void StoreEmailCaFileSetting(const CompanyContext& company, std::string_view path, TpTableOwner* owner) {
  TpRegistryKeyString key(owner, kCaFileKey, false, rkcSpecifiedCompany, 0,
                          "email-settings-certificate authority file", "");
  key.SetCompany(company);
  key.SetString(path);
}

TReportMailServer ReportMailServerOf(const CompanyContext& company, const SecretStore& secrets,
                                     TpTableOwner* owner) {
  TpCompanySettings settings(company, owner);
  TReportMailServer server;
  server.host = settings.GetEmailHostSetting();
  server.userName = settings.GetEmailUserNameSetting();
  server.password = settings.RecoverEmailPassword(secrets);
  server.sender = settings.GetEmailSenderSetting();
  server.caFile = EmailCaFileSetting(company, owner);
  return server;
}

std::string MailHeaderText(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  const auto first = out.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(" \t") - first + 1);
}

std::string EncodeMailSubject(std::string_view subject) {
  const std::string text = MailHeaderText(subject);
  if (IsAscii(text)) return text;
  std::string folded;
  for (const std::string& word : EncodedWords(text)) folded += (folded.empty() ? "" : "\r\n ") + word;
  return folded;
}

std::string BuildReportMailMessage(const TReportMailServer& server, const TReportMail& mail,
                                   const std::string& attachmentBytes) {
  const std::string boundary = Boundary();
  const std::string sender = MailHeaderText(server.sender);
  std::string m;
  m += "Date: " + MailDate() + "\r\n";
  m += "From: " + sender + "\r\n";
  m += "To: " + MailHeaderText(mail.recipient) + "\r\n";
  m += "Subject: " + EncodeMailSubject(mail.subject) + "\r\n";
  m += "MIME-Version: 1.0\r\n";
  m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  m += "--" + boundary + "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 7bit\r\n\r\n\r\n";
  const std::string name = QuotedParameter(mail.attachmentName + ".pdf");
  m += "--" + boundary + "\r\nContent-Type: application/pdf; name=" + name +
       "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=" + name + "\r\n\r\n";
  const std::string encoded = Base64(attachmentBytes);
  for (std::size_t i = 0; i < encoded.size(); i += 76) m += encoded.substr(i, 76) + "\r\n";
  m += "--" + boundary + "--\r\n";
  return m;
}

TMailResult SendReportMail(const TReportMailServer& server, const TReportMail& mail) {
  TMailResult result;
  const std::string host = MailHeaderText(server.host);
  if (host.empty() || host == kUnsetHost) {
    result.cause = XFormat("no mail server is set in the e-mail settings of the company");
    return result;
  }
  const std::string recipient = MailHeaderText(mail.recipient);
  if (recipient.empty()) {
    result.cause = XFormat("you must specify the recipient address");
    return result;
  }
  std::string bytes;
  {
    std::ifstream in(mail.attachment, std::ios::binary);
    if (!in) {
      result.cause = XFormat("the report file [%s] cannot be read", {mail.attachment.string()});
      return result;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string message = BuildReportMailMessage(server, mail, bytes);

  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.cause = XFormat("the mail connection could not be prepared");
    return result;
  }
  char detail[CURL_ERROR_SIZE] = "";
  const std::string url = ServerUrl(host);
  const std::string from = "<" + MailHeaderText(server.sender) + ">";
  const std::string to = "<" + recipient + ">";
  curl_slist* recipients = curl_slist_append(nullptr, to.c_str());
  Upload upload{message};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!server.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, server.caFile.c_str());
  if (!server.userName.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, server.userName.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, server.password.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kSendSeconds);
  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
  if (code == CURLE_OK) {
    result.sent = true;
  } else {
    result.cause = CauseOf(code, detail);
  }
  return result;
}

TMailResult SendReportByMail(const TReportMailServer& server, std::string_view recipient, std::string_view title,
                             const fs::path& tempRoot, const std::function<void(const fs::path&)>& writePdf) {
  if (MailHeaderText(recipient).empty()) return TMailResult{false, XFormat("you must specify the recipient address")};
  PrivateAttachment attachment(tempRoot);
  writePdf(attachment.File());
  TReportMail mail;
  mail.recipient = std::string(recipient);
  mail.subject = std::string(title);
  mail.attachmentName = title.empty() ? std::string("Report") : std::string(title);
  mail.attachment = attachment.File();
  return SendReportMail(server, mail);
}

std::vector<std::string> DesktopMailArguments(std::string_view recipient, std::string_view subject,
                                              const fs::path& attachment) {
  std::vector<std::string> args{"xdg-email", "--subject", MailHeaderText(subject), "--attach", attachment.string()};
  const std::string to = MailHeaderText(recipient);
  if (!to.empty()) args.push_back(to);
  return args;
}

TMailResult SendReportByDesktopMail(std::string_view recipient, std::string_view title, const fs::path& tempRoot,
                                    const std::function<void(const fs::path&)>& writePdf) {
  const fs::path folder = MakeTempFolder(tempRoot, "~KELMmail");
  const std::string name = MailHeaderText(title).empty() ? std::string("Report") : MailHeaderText(title);
  // The file keeps the report's title for the recipient; a title that is no
  // plain file name falls back to a made-up one.
  const bool plainName = name.find('/') == std::string::npos && name != "." && name != "..";
  const fs::path file = folder / (plainName ? name + ".pdf" : MakeTempFile(folder, "Report", ".PDF"));
  writePdf(file);
  const ProgramRun run = RunProgram(DesktopMailArguments(recipient, title, file), false);
  if (!run.started) return TMailResult{false, XFormat("The program [%s] could not be started: %s", {"xdg-email", run.failure})};
  return TMailResult{true, {}};
}

}  // namespace kelm
