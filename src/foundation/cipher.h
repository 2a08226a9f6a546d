#pragma once
// A small reversible cipher keyed by the installation's cipher key, in two
// forms: the string form turns a text into lower-case hexadecimal text and
// back (stored passwords), the record form writes a fixed-size record to a
// file and reads it back (the company description file). The algorithm must
// not change: installations read values and files that earlier ones wrote.
//
// The cipher works on bytes. Texts of the system are UTF-8 and are enciphered
// as their UTF-8 bytes. Values stored by earlier installations hold code page
// 1256 bytes: DecryptStr gives those bytes back and Cp1256ToUtf8 (codepage.h)
// makes them text; a value that an earlier installation must read is converted
// with Utf8ToCp1256 before EncryptStr.
//
// The key comes from the installation settings, never from the program. The
// installation routines use it in its code page 1256 form, as earlier
// installations did; the engine routines take the key bytes as given.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/errors.h"

namespace kelm {

class EncryptError : public TpExceptionRuntime {
 public:
  using TpExceptionRuntime::TpExceptionRuntime;
};

// Length of the cipher text of a plain text of `plainLength` bytes: a seed
// byte and one byte per plain byte, two hexadecimal digits each.
constexpr std::size_t EncryptedLength(std::size_t plainLength) { return 2 * plainLength + 2; }

// The string form in either direction with the given key and a random seed.
// Raises EncryptError for an empty key ("encryption key empty"), for a text
// holding the byte 255 (the cipher would give it back as 0), and for a cipher
// text that is not an even number (at least two) of hexadecimal digits.
// Deciphering with another key gives another text, without an error.
std::string EncryptEngineStr(std::string_view text, std::string_view key, bool decipher);
// Enciphering with a given seed: the same text, key and seed give the same result.
std::string EncryptEngineStrSeeded(std::string_view text, std::string_view key, std::uint8_t seed);

// Enciphers with the installation key.
std::string EncryptStr(std::string_view text);
// Deciphers with the installation key; the empty text stays empty.
std::string DecryptStr(std::string_view cipherText);

// The record form: enciphering writes a random seed byte and then one byte per
// byte of `in` into `out`, so `out` is one byte longer than `in`; deciphering
// takes such bytes back, so `out` is one byte shorter. Other sizes are a
// programming fault; `in` and `out` must not overlap. Raises EncryptError for
// an empty key ("Encryption Key Empty").
void EncryptEnginePtr(std::span<const std::byte> in, std::span<std::byte> out, std::string_view key,
                      bool decipher);
// Enciphering with a given seed.
void EncryptEnginePtrSeeded(std::span<const std::byte> in, std::span<std::byte> out, std::string_view key,
                            std::uint8_t seed);

// Outcome of reading an enciphered record file.
enum class EncryptStatus : int {
  Done = 1,
  Writing = 2,  // a write that did not complete: EncryptAndWrite reports it by raising
  NoFile = 3,
  WrongFileSize = 4,
};

// Enciphers the record with the installation key and replaces the file with
// it (record size + 1 bytes). The new file is written beside the old one and
// renamed over it, so a failure (raised as EncryptError) leaves the former
// file as it was.
void EncryptAndWrite(std::span<const std::byte> record, const std::string& fileName);

// Deciphers the file into the record when it holds exactly record size + 1
// bytes (Done). A missing file gives NoFile, a file of another size
// WrongFileSize, and then the record is left untouched. A file that exists
// but cannot be read raises EncryptError.
EncryptStatus ReadAndDecrypt(std::span<std::byte> record, const std::string& fileName);

}  // namespace kelm
