#pragma once
// The small vocabularies of table declarations and table state.
#include "foundation/enum_set.h"

namespace kelm {

// What kind of data a table holds, which decides its storage and treatment.
enum TpTablePersistence {
  TblPrsUnknown,     // refused: every table must say
  TblPrsSystemFile,  // beside the program; never created automatically
  TblPrsPermanent,   // reference data
  TblPrsCustom,      // definitions made by users
  TblPrsUserData,    // the companies' working data
  TblPrsRuntime,     // rebuildable or technical data
  TblPrsBuffer,      // per-session work tables
};

enum TCertifyOption { coNotCertified, coLowerCasePrimary, coExtraStrongNonStop };
using TCertifyOptions = EnumSet<TCertifyOption>;

enum TDeleteOption { doDelEventLogged, doDelContentsRecorded };
using TDeleteOptions = EnumSet<TDeleteOption>;

enum TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression };
using TIndexOptions = EnumSet<TIndexOption>;

enum TFieldRole {
  frMainDescription,
  frTextNonEmpty,
  frExportable,
  frExportToBackOff,
  frMimeEncodeAtExport,
  frSmartDescription,
  frOnValueModifStampToExptToBch,
};
using TFieldRoles = EnumSet<TFieldRole>;

enum TFieldAmountRangeInternal { fariPosZeroNeg, fariPosZero, fariPosStrict, fariInRange };

enum TRelationOption { roAllowEmptySlave, roAllowEmptySlaveInTreeFather, roAllowTreeFatherMaster };
using TRelationOptions = EnumSet<TRelationOption>;

enum TOnRelationFailed { rfReportFailure, rfAllowFailure, rfAutoAssignMaster, rfClearField, rfDeleteRecord };

// Why a field's value procedure is asked for a value.
enum TpFieldValueScope { fvsAppendRegular, fvsAppendCertify, fvsRestructFieldAdd, fvsRestructFieldResize };

enum TpPublicOwnership { tpoPublic, tpoOwnedByPublic, tpoOwnedByPrivate };

enum TTableRefreshStatus { trsRefreshNotNeeded, trsRefreshTimed, trsRefreshImmediate };

enum TpTableCreateStage { tcsNotChecked, tcsCreatedNeedInitVal, tcsCreatedInited, tcsSysTableNotExists };

enum TpTableBranchImportProcessInPass { bepsProcessInFirstPass, bepsProcessInSecondPass };

// Certification results, in increasing gravity; a run's status only rises.
enum TCertifyStatus { csOk, csInfo, csWarning, csCorrected, csError, csCritical, csAborted };

// Where a certification run of a table stands.
enum TCertifyStage { csNotCertified, csBeforeRecords, csWithinRecords, csAfterRecords };

// How a structure check and reindex run.
enum TStructIndexOption { sioRewriteTables, sioInReindexForm, sioMayLeaveActive };
using TStructIndexOptions = EnumSet<TStructIndexOption>;

}  // namespace kelm
