// Operator passwords: the derivation against published vectors, the stored
// form, values of earlier versions, and the password rules' message.
#include "app/core/operator_password.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/application_services.h"
#include "foundation/cipher.h"
#include "foundation/codepage.h"

namespace kelm::test {
namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
  return out;
}

TEST(Pbkdf2HmacSha256, MatchesThePublishedVectors) {
  struct Case {
    const char* password;
    const char* salt;
    int iterations;
    std::size_t length;
    const char* hex;
  };
  const Case cases[] = {
      {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
      {"password", "salt", 2, 32, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
      {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
      {"passwd", "salt", 1, 64,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30"
       "bd509112041d3a19783"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Hex(Pbkdf2HmacSha256(c.password, c.salt, c.iterations, c.length)), c.hex) << c.iterations;
}

class CipherKeyServices final : public ApplicationServices {
 public:
  std::optional<CurrencyInfo> FindCurrency(std::string_view) const override { return std::nullopt; }
  std::string CipherKey() const override { return "KelmKey09"; }
  TInterfaceLanguage InterfaceLanguage() const override { return InterfaceLanguageEnglish; }
};

class StoredPasswordTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallAppServices(&services_); }
  void TearDown() override { InstallAppServices(nullptr); }
  CipherKeyServices services_;
};

TEST_F(StoredPasswordTest, StoredFormHoldsNoPasswordAndVerifiesOnlyTheRightOne) {
  const std::string stored = HashOperatorPassword("Sesame-42");
  EXPECT_TRUE(stored.starts_with("$pbkdf2-sha256$"));
  EXPECT_EQ(stored.find("Sesame"), std::string::npos);
  EXPECT_LE(stored.size(), 128u);
  // The iteration count is written in the form and is at least 100,000.
  EXPECT_GE(std::stoi(stored.substr(15)), 100000);
  // A fresh salt each time: the same password never gives the same form.
  EXPECT_NE(HashOperatorPassword("Sesame-42"), stored);

  EXPECT_EQ(CheckOperatorPassword("Sesame-42", stored), TPasswordCheck::Accepted);
  for (const char* wrong : {"sesame-42", "Sesame-4", "Sesame-421", ""})
    EXPECT_EQ(CheckOperatorPassword(wrong, stored), TPasswordCheck::Refused) << wrong;
}

TEST_F(StoredPasswordTest, DamagedOrWeakenedFormsAreRefused) {
  const std::string stored = HashOperatorPassword("abc");
  std::string flipped = stored;
  flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';
  // The same salt and key with a lowered count would make guessing cheap.
  const std::size_t countEnd = stored.find('$', 15);
  const std::string weakened = "$pbkdf2-sha256$1" + stored.substr(countEnd);
  for (const std::string& bad : {flipped, weakened, std::string("$pbkdf2-sha256$"), stored.substr(0, 40)})
    EXPECT_EQ(CheckOperatorPassword("abc", bad), TPasswordCheck::Refused) << bad;
}

TEST_F(StoredPasswordTest, EarlierVersionsValuesAreAcceptedAsLegacy) {
  const std::string legacy = EncryptStr(Utf8ToCp1256("OLDPASS"));
  EXPECT_FALSE(IsHashedPasswordForm(legacy));
  EXPECT_EQ(CheckOperatorPassword("OLDPASS", legacy), TPasswordCheck::AcceptedLegacy);
  EXPECT_EQ(CheckOperatorPassword("oldpass", legacy), TPasswordCheck::Refused);
  EXPECT_EQ(CheckOperatorPassword("", ""), TPasswordCheck::Refused);
  EXPECT_EQ(CheckOperatorPassword("x", "not hexadecimal"), TPasswordCheck::Refused);
}

TEST(PasswordRules, MessageListsEachRuleNotMet) {
  const TPasswordRules all{true, true, true, 6, true, true};
  const TPasswordRules none{};
  const std::string header = "   password should:\r\n";
  const std::string length = " * abide by minimum length of 6 characters\r\n";
  const std::string upper = " * include at least one upper case alpha character\r\n";
  const std::string sign =
      " * include at least one of the following signs: [ - \" ] . / $ & :   (not the first character)";
  struct Case {
    const char* password;
    TPasswordRules rules;
    bool valid;
    std::string message;
  };
  const Case cases[] = {
      {"ab1", all, false, header + length + upper + sign},
      {"abC-1xyz", all, true, header},
      {"-abC1xyz", all, false, header + sign},
      {"", none, true, header},
      {"???", none, true, header},
      {"", all, false,
       header + " * include at least one numeric character\r\n * include at least one alpha character \r\n" + length +
           upper + sign},
      // Letters of other scripts count as letters; the length counts characters.
      {"سلام1-", TPasswordRules{true, true, true, 6, false, true}, true, header},
      {"abcdE1:", all, true, header},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_EQ(IsPasswordValid(c.password, c.rules, message), c.valid) << c.password;
    EXPECT_EQ(message, c.message) << c.password;
  }
}

}  // namespace
}  // namespace kelm::test
