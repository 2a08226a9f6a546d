// Sealed secrets: round trip, never in clear, private key file, damage refused.
#include "app/core/secret_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "foundation/errors.h"
#include "support/temp_dir.h"

namespace kelm {
namespace {

class SecretStoreTest : public ::testing::Test {
 protected:
  std::string KeyPath() const { return (dir_.path() / "kelm" / "secret.key").string(); }
  test::TempDir dir_;
};

void ExpectRefused(const std::function<void()>& action, const std::string& words) {
  try {
    action();
    ADD_FAILURE() << "not refused";
  } catch (const TpExceptionRuntime& e) {
    EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
  }
}

TEST_F(SecretStoreTest, KeyFileIsCreatedPrivateAndSecretsRoundTrip) {
  SecretStore store(KeyPath());
  for (const std::string& secret : {std::string(), std::string("zip-Pa55"), std::string("كلمة السر"), std::string("a\0b", 3)}) {
    std::string sealed = store.Seal(secret);
    EXPECT_TRUE(SecretStore::IsSealed(sealed));
    if (!secret.empty()) {
      EXPECT_EQ(sealed.find(secret), std::string::npos);
    }
    EXPECT_EQ(store.Open(sealed), secret);
  }
  struct stat st {};
  ASSERT_EQ(::stat(KeyPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A second store of the same installation reads the same key.
  EXPECT_EQ(SecretStore(KeyPath()).Open(store.Seal("same")), "same");
  // Sealing twice gives different texts (fresh nonce).
  EXPECT_NE(store.Seal("same"), store.Seal("same"));
}

TEST_F(SecretStoreTest, KeyFileOthersMayReadIsRefused) {
  SecretStore(KeyPath()).Seal("x");
  ::chmod(KeyPath().c_str(), 0644);
  ExpectRefused([&] { SecretStore(KeyPath()).Seal("x"); }, "mode 0600");
}

TEST_F(SecretStoreTest, DamagedKeyFileIsRefused) {
  std::filesystem::create_directories(dir_.path() / "kelm");
  { std::ofstream(KeyPath()) << "short"; }
  ::chmod(KeyPath().c_str(), 0600);
  ExpectRefused([&] { SecretStore(KeyPath()).Open(SecretStore(KeyPath()).Seal("x")); }, "is damaged");
}

TEST_F(SecretStoreTest, DamagedOrForeignSealedTextIsRefused) {
  SecretStore store(KeyPath());
  std::string sealed = store.Seal("secret");
  std::string flipped = sealed;
  flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';
  SecretStore other((dir_.path() / "other.key").string());
  for (const std::string& bad : {flipped, sealed.substr(0, 12), std::string("sealed1:!!!"), std::string("plain"),
                                 other.Seal("secret")}) {
    ExpectRefused([&] { store.Open(bad); }, "damaged");
  }
}

// A lost key file is said as such and never replaced: a new key would not
// open what the old one sealed, and would hide the loss.
TEST_F(SecretStoreTest, AMissingKeyFileIsSaidAndNotReplaced) {
  const std::string sealed = SecretStore(KeyPath()).Seal("cipher-key");
  std::filesystem::remove(KeyPath());
  SecretStore store(KeyPath());
  EXPECT_FALSE(store.KeyFileExists());
  ExpectRefused([&] { store.Open(sealed); }, "\" is missing. It protects the cipher key of the company files");
  EXPECT_FALSE(std::filesystem::exists(KeyPath()));
}

// The temporary copy of a key whose making stopped half-way goes at start.
TEST_F(SecretStoreTest, AStrayTemporaryKeyGoesAtStart) {
  SecretStore(KeyPath()).Seal("x");
  const std::string temp = KeyPath() + ".tmp";
  std::ofstream(temp) << "key material";
  SecretStore{KeyPath()};
  EXPECT_TRUE(std::filesystem::exists(temp));  // young: perhaps another instance making it now
  std::filesystem::last_write_time(temp, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  SecretStore{KeyPath()};
  EXPECT_FALSE(std::filesystem::exists(temp));
}

}  // namespace
}  // namespace kelm
