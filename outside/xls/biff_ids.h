#pragma once
// BIFF record types [MS-XLS 2.3], named as the format names them.
#include <cstdint>

namespace xls::rec {

constexpr std::uint16_t kFormula = 0x0006, kEof = 0x000A, kCalcCount = 0x000C, kCalcMode = 0x000D,
                        kPrecision = 0x000E, kRefMode = 0x000F, kDelta = 0x0010, kIteration = 0x0011,
                        kProtect = 0x0012, kPassword = 0x0013, kHeader = 0x0014, kFooter = 0x0015,
                        kExternSheet = 0x0017, kName = 0x0018, kWindowProtect = 0x0019, kDateMode = 0x0022,
                        kLeftMargin = 0x0026, kRightMargin = 0x0027, kTopMargin = 0x0028,
                        kBottomMargin = 0x0029, kPrintHeaders = 0x002A, kPrintGridlines = 0x002B,
                        kFilePass = 0x002F, kFont = 0x0031, kContinue = 0x003C, kWindow1 = 0x003D,
                        kBackup = 0x0040, kCodePage = 0x0042, kDefColWidth = 0x0055, kSaveRecalc = 0x005F,
                        kWriteAccess = 0x005C, kColInfo = 0x007D, kGuts = 0x0080, kWsBool = 0x0081,
                        kGridSet = 0x0082, kHCenter = 0x0083, kVCenter = 0x0084, kBoundSheet = 0x0085,
                        kCountry = 0x008C, kHideObj = 0x008D, kPalette = 0x0092, kFnGroupCount = 0x009C,
                        kSetup = 0x00A1, kMulRk = 0x00BD, kMulBlank = 0x00BE, kMms = 0x00C1, kRString = 0x00D6,
                        kDbCell = 0x00D7, kBookBool = 0x00DA, kXf = 0x00E0, kInterfaceHdr = 0x00E1,
                        kInterfaceEnd = 0x00E2, kMergeCells = 0x00E5, kSst = 0x00FC, kLabelSst = 0x00FD,
                        kExtSst = 0x00FF, kTabId = 0x013D, kUsesElfs = 0x0160, kDsf = 0x0161,
                        kSupBook = 0x01AE, kProt4Rev = 0x01AF, kRefreshAll = 0x01B7, kProt4RevPass = 0x01BC,
                        kDimensions = 0x0200, kBlank = 0x0201, kNumber = 0x0203, kLabel = 0x0204,
                        kBoolErr = 0x0205, kString = 0x0207, kRow = 0x0208, kIndex = 0x020B,
                        kDefaultRowHeight = 0x0225, kWindow2 = 0x023E, kRk = 0x027E, kStyle = 0x0293,
                        kFormat = 0x041E, kBof = 0x0809, kXfBiff4 = 0x0443,
                        kArray = 0x0221, kShrFmla = 0x04BC;

// Older BOFs: BIFF2, BIFF3, BIFF4.
constexpr std::uint16_t kBofBiff2 = 0x0009, kBofBiff3 = 0x0209, kBofBiff4 = 0x0409;

constexpr std::size_t kMaxRecordData = 8224;  // [MS-XLS 2.1.4]

}  // namespace xls::rec
