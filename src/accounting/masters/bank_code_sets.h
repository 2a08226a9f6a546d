#pragma once
// The option tags of the banks and the company's bank accounts: the salary
// transfer file format that a bank accepts, and how the cheques of a bank
// account are issued (filled on leaves of a cheque book, or printed on
// pre-printed forms).
#include <cstdint>

#include "data/option_tags.h"

namespace kelm {

enum TBankExportFormat : uint8_t {
  befNone,            // N
  befByblos,          // B
  befCreditLibanais,  // C
  befAudi,            // A
  befFransaBank,      // F
  befBlom,            // L
  befHSBC,            // H
  befSocGen,          // S
  befBLF,             // O
  befBBAC,            // Z
  befAFH,             // R
  befBIT,             // T
  befBoB,             // K
  befCCP,             // P: Algerian installations only
  befEBL,             // E
  befSAU,             // U
};
const TOptionTagSet& OptionTags(TBankExportFormat);

enum TChequeIssueMode : uint8_t {
  imBook,   // B
  imPrint,  // P
};
const TOptionTagSet& OptionTags(TChequeIssueMode);

}  // namespace kelm
