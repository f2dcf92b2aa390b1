// The memory map of the generic settings: where each documented setting lives (checked
// from the radio's documented layout, not from the table), no two settings on the same
// bits, our own storage only where a save keeps it, every editable setting edited, saved
// and reopened, and every list the settings choose from in the shipped overlay.

#include "rules/MemMapFixture.h"

namespace {

using namespace memmaptest;

// --- the documented storage, as the radio's layout states it ---

struct Bits {
    // One byte of the expectation. Addr is an offset into Img(); mask is the bits of that byte the
    // edit may change; value is compared with the byte after masking. A value with bits outside
    // its mask could therefore never match.
    int32_t addr;
    uint8_t mask;
    uint8_t value;
};

// One documented setting. It holds a label for the trace, the cell id and row index to edit, the
// input to give, and the bits the edit must leave behind.
struct Documented {
    const char* what;
    int32_t id;
    // Row index passed to Typed or Chosen. It is nonzero only for per-row settings, such as MDC
    // system 2 and DTMF memory 1.
    int32_t index;
    const char* typed;  // typed text, or nullptr for a choice of `choice`
    // Read only when typed is nullptr, as the choice index handed to Chosen.
    int32_t choice;
    std::vector<Bits> expect;  // every bit the edit may change, with its new value
};

// Multi-byte numbers are expected high byte first. Check timer 0.5 is 500 ms = 0x01F4, giving 01
// then F4. IF frequency 1.025 is 1025000 = 0x000FA3E8. L0 level -110 is the signed byte 0x92. DTCS
// 12 stores 12 - 11 = 1. Choices split over several bits add up their weights: hook-off suspend 5
// = 4 + 1 sets 09FD bit 4 and 09D5 bit 4 and clears 09FD bit 5. DTMF "123" packs 0x12, 0x30 and
// puts the count 3 at 0AE4 + 12 = 0AF0.
const Documented kDocumented[] = {
    {"backlight: bits 0-3 of 013E", CL_SetM_Backlight, 0, nullptr, 3, {{0x013E, 0x0F, 0x03}}},
    {"beep on: bit 7 of 0130", CL_SetM_BeepOn, 0, nullptr, 1, {{0x0130, 0x80, 0x80}}},
    {"beep level 105: level 5 in bits 0-3 of 0130, flag bit 6",
     CL_SetM_BeepLev,
     0,
     nullptr,
     105,
     {{0x0130, 0x4F, 0x45}}},
    {"beep level 7: no flag", CL_SetM_BeepLev, 0, nullptr, 7, {{0x0130, 0x4F, 0x07}}},
    {"squelch level: byte 0131", CL_SetM_SqlLev, 0, nullptr, 7, {{0x0131, 0xFF, 0x07}}},
    {"AF minimum level: byte 0132", CL_SetM_AFMinLev, 0, "200", 0, {{0x0132, 0xFF, 200}}},
    {"ringer timer: byte 0135", CL_SetM_RingerTimer, 0, "16", 0, {{0x0135, 0xFF, 16}}},
    {"scroll timer: byte 12D8 in tenths", CL_KDisp_ScrollTimer, 0, "2.5", 0, {{0x12D8, 0xFF, 25}}},
    {"GPS interval: byte 12DA in 30 s steps",
     CL_Msk_Cfg_Gps_IntervalTimer,
     0,
     "1:00",
     0,
     {{0x12DA, 0xFF, 2}}},
    {"check timer: 16-bit 1A30 in ms",
     CL_Dig_Tim_Chk,
     0,
     "0.5",
     0,
     {{0x1A30, 0xFF, 0x01}, {0x1A31, 0xFF, 0xF4}}},
    {"L0 level: byte 1A38, signed", CL_Dig_Tim_L0Level, 0, "-110", 0, {{0x1A38, 0xFF, 0x92}}},
    {"DTCS decode: byte 0023 = value - 11",
     CL_Maker_Dtcs_Decode,
     0,
     "12",
     0,
     {{0x0023, 0xFF, 0x01}}},
    {"IF frequency: 32-bit 0010 in millionths",
     CL_Maker_IfFreq,
     0,
     "1.025",
     0,
     {{0x0010, 0xFF, 0x00}, {0x0011, 0xFF, 0x0F}, {0x0012, 0xFF, 0xA3}, {0x0013, 0xFF, 0xE8}}},
    {"MDC sync threshold of system 2: byte 1B93 + 52",
     CL_Mdc_General_Rx_Sync_Threshold,
     2,
     "35",
     0,
     {{0x1B93 + 52, 0xFF, 35}}},
    {"maximum alert 103: bits 0-3 of 0BCA, flag bit 6",
     CL_Emer_Setting_MaxAlert,
     0,
     nullptr,
     103,
     {{0x0BCA, 0x4F, 0x43}}},
    {"hook-off suspend 5 = 09FD bit 4 (4) + bit 5 (2) + 09D5 bit 4 (1)",
     CL_KDisp_HangAct_ScanSuspend,
     0,
     nullptr,
     5,
     {{0x09FD, 0x30, 0x10}, {0x09D5, 0x10, 0x10}}},
    {"hook-off suspend 2",
     CL_KDisp_HangAct_ScanSuspend,
     0,
     nullptr,
     2,
     {{0x09FD, 0x30, 0x20}, {0x09D5, 0x10, 0x00}}},
    {"power-on scan 3 = 09D1 bit 7 (2) + 0A1A bit 1",
     CL_ScanComm_PwrOnScan,
     0,
     nullptr,
     3,
     {{0x09D1, 0x80, 0x80}, {0x0A1A, 0x02, 0x02}}},
    {"RS-232C mode 6 = 09FD bit 3 (4) + 09CE bits 4-5",
     CL_Comm_RS232C_Mode,
     0,
     nullptr,
     6,
     {{0x09FD, 0x08, 0x08}, {0x09CE, 0x30, 0x20}}},
    {"ten-key 2 = 0A10 bit 3 (2) + 09D0 bit 4",
     CL_KDisp_Tenkey_Select,
     0,
     nullptr,
     2,
     {{0x0A10, 0x08, 0x08}, {0x09D0, 0x10, 0x00}}},
    {"ten-key 1",
     CL_KDisp_Tenkey_Select,
     0,
     nullptr,
     1,
     {{0x0A10, 0x08, 0x00}, {0x09D0, 0x10, 0x10}}},
    {"smart ring beep 5 = 0A10 bit 2 (4) + bits 0-1",
     CL_Comm_SmartRing_Beep,
     0,
     nullptr,
     5,
     {{0x0A10, 0x07, 0x05}}},
    {"rotary 6 = 09D3 bit 4 (4) + bit 3 (2)",
     CL_KDisp_RotarySel,
     0,
     nullptr,
     6,
     {{0x09D3, 0x18, 0x18}}},
    {"rotary 2", CL_KDisp_RotarySel, 0, nullptr, 2, {{0x09D3, 0x18, 0x08}}},
    {"set-mode access: bit 3 of 000B",
     CL_Maker_SetModeAccess,
     0,
     nullptr,
     1,
     {{0x000B, 0x08, 0x08}}},
    {"time-out timer: bit 7 of 1A41", CL_Comm_Tot, 0, nullptr, 1, {{0x1A41, 0x80, 0x80}}},
    {"user password: 4 digits in nibbles at 09AE",
     CL_Comm_UserPassword,
     0,
     "1234",
     0,
     {{0x09AE, 0xFF, 0x12}, {0x09AF, 0xFF, 0x34}}},
    {"dealer passcode: 6 digits in nibbles at 09B0",
     CL_Comm_DealerPasscode,
     0,
     "123456",
     0,
     {{0x09B0, 0xFF, 0x12}, {0x09B1, 0xFF, 0x34}, {0x09B2, 0xFF, 0x56}}},
    {"clone password text at 0A1C",
     CL_Comm_ClonePasswordStr,
     0,
     "AB",
     0,
     {{0x0A1C, 0xFF, 'A'}, {0x0A1D, 0xFF, 'B'}}},
    {"clone comment 1 at 0A2C, space-filled",
     CL_Comm_CloneComment1,
     0,
     "HI",
     0,
     {{0x0A2C, 0xFF, 'H'},
      {0x0A2D, 0xFF, 'I'},
      {0x0A2E, 0xFF, ' '},
      {0x0A3B, 0xFF, ' '},
      {0x0A2F, 0xFF, ' '},
      {0x0A30, 0xFF, ' '},
      {0x0A31, 0xFF, ' '},
      {0x0A32, 0xFF, ' '},
      {0x0A33, 0xFF, ' '},
      {0x0A34, 0xFF, ' '},
      {0x0A35, 0xFF, ' '},
      {0x0A36, 0xFF, ' '},
      {0x0A37, 0xFF, ' '},
      {0x0A38, 0xFF, ' '},
      {0x0A39, 0xFF, ' '},
      {0x0A3A, 0xFF, ' '}}},
    {"DTMF memory 1: digits two to a byte from 0AE4, count in byte 12",
     CL_Dtmf_Code,
     1,
     "123",
     0,
     {{0x0AE4, 0xFF, 0x12}, {0x0AE5, 0xFF, 0x30}, {0x0AF0, 0xFF, 0x03}}},
    {"EPTT/foot switch select: bit 1 of 09D5",
     CL_Exp_Select_ExPttFtsw,
     0,
     nullptr,
     1,
     {{0x09D5, 0x02, 0x02}}},
};

// Each case applies one edit to a fresh image. It then checks the listed bits and checks that no
// bit outside the listed masks moved anywhere in the image.
TEST_F(MemMap, DocumentedStorageIsWhereTheRadioKeepsIt)
{
    for (const auto& d : kDocumented) {
        SCOPED_TRACE(d.what);
        // Zeroing per case keeps bytes written by an earlier case from satisfying or disturbing a
        // later one.
        m_host.work.Fill(0);
        // Several settings act only with extended access (see the digital timer test below). The
        // snapshot is taken after this call, so whatever it writes is not counted as a stray
        // change.
        SetEacc(true);
        std::vector<uint8_t> before(Img(), Img() + kSize);
        if (d.typed)
            Typed(d.id, d.index, d.typed);
        else
            Chosen(d.id, d.index, d.choice);
        // Per-address union of the masks, so a byte listed twice allows both masks' bits.
        std::map<int32_t, uint8_t> allowed;
        for (const auto& b : d.expect) {
            // Only the masked bits are compared here. The rest of the byte is covered by the
            // stray-change loop below.
            EXPECT_EQ(Img()[b.addr] & b.mask, b.value) << std::hex << b.addr;
            allowed[b.addr] |= b.mask;
        }
        // XOR marks every bit that changed, and the allowed mask removes the documented ones.
        // Operator[] yields 0 for unlisted addresses, so any change there fails.
        for (int32_t a = 0; a < kSize; ++a)
            EXPECT_EQ((before[a] ^ Img()[a]) & ~allowed[a] & 0xFF, 0)
                << "stray change at " << std::hex << a;
    }
}

// Choice 1 must set exactly bit 4 of 000B and post one tree rebuild. Choosing the same value again
// must post none.
TEST_F(MemMap, ExtendedAccessBitIsBit4Of000BAndRebuildsTheTree)
{
    cmcEvMan events;
    // The local manager is installed as g_EvMan so that events posted by the rule reach the
    // subscriber below.
    qvtest::ScopedGlobal<cmcEvMan> global{g_EvMan, &events};
    int rebuilds = 0;
    // The callback gets the rebuilds counter back as its void* context and counts only
    // kTreeRebuilt events.
    events.Subscribe(
        [](void* context, const cmcEvent& e) {
            if (e.id == ev::kTreeRebuilt)
                ++*static_cast<int*>(context);
        },
        &rebuilds);
    Chosen(CL_Maker_ExtModeAccess, 0, 1);
    // The whole byte is compared, so no other bit of 000B may be set alongside 0x10.
    EXPECT_EQ(Img()[0x000B], 0x10);
    EXPECT_EQ(rebuilds, 1);
    Chosen(CL_Maker_ExtModeAccess, 0, 1);  // no change, no rebuild
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(MemMap, DocumentedTextSlots)
{
    // 13 digital messages of 8 characters at 1A44, 1A4C, ... 1AA4, in list order.
    for (int i = 0; i < 13; ++i) {
        m_host.work.Fill(0);
        Typed(CL_Dig_ProgMes_Busy + i, 0, "8");
        // Only the slot's first byte is checked for a nonzero character. The last message, i = 12,
        // lands at 0x1A44 + 96 = 0x1AA4.
        EXPECT_NE(Img()[0x1A44 + 8 * i], 0) << i;
    }
    // Set-mode item texts: 4 characters in the 13 slots 1AC4 .. 1B24; indications: 3
    // characters in the 9 slots 1B44 .. 1B84. No two cells share a slot.
    auto slotsOf = [&](int32_t firstId, int ids, int32_t base, int slots, int len) -> size_t {
        // Slot numbers already claimed in this call. A second id landing in the same slot makes
        // insert fail.
        std::set<int32_t> used;
        for (int32_t id = firstId; id < firstId + ids; ++id) {
            m_host.work.Fill(0);
            // Run reports through this flag whether the rule took the id. Ids it does not take are
            // skipped, which is why 21 ids can be tried against 13 slots.
            bool handled = false;
            cmcCellCapsule c;
            c.grid = c.owner = m_grid;
            c.inputMode = cmcCellCapsule::kInputText;
            // Four characters, so a cell allowing only three shows whether its writes stay within
            // len bytes of the slot.
            c.inputText = "8888";
            Run(id, 0, c, &handled);
            if (!handled)
                continue;
            int32_t slot = -1;
            // Every written byte must sit at or after base and within the first len bytes of an
            // 8-byte slot. For example, a byte at 0x1ACD with base 0x1AC4 is offset 9: 9 % 8 = 1 <
            // 4, so it is slot 1. The slot is taken from the last nonzero byte found.
            for (int32_t a = 0; a < kSize; ++a)
                if (Img()[a]) {
                    EXPECT_GE(a, base) << id;
                    EXPECT_LT((a - base) % 8, len) << id;
                    slot = (a - base) / 8;
                }
            // The slot stays -1 when the edit wrote nothing, which fails here.
            EXPECT_GE(slot, 0) << id;
            EXPECT_LT(slot, slots) << id;
            EXPECT_TRUE(used.insert(slot).second) << id;
        }
        // The count of distinct slots filled. The callers require every slot of each group to be
        // used.
        return used.size();
    };
    EXPECT_EQ(slotsOf(CL_TSetM_Backlight, 21, 0x1AC4, 13, 4), 13u);
    EXPECT_EQ(slotsOf(CL_TSetI_OFF, 9, 0x1B44, 9, 3), 9u);
}

TEST_F(MemMap, UserSetModeBitsAreDistinctBitsOf09BE)
{
    std::set<std::pair<int32_t, int>> bits;
    // Each handled user set-mode id, chosen as 1 on a zero image, must set exactly one bit in the
    // whole image. That bit must lie in 09BE or 09BF and be different for every id.
    for (int32_t id = CL_USetM_Backlight; id <= CL_USetM_LoneWorker; ++id) {
        bool handled = false;
        m_host.work.Fill(0);
        // An empty capsule is run only to learn whether the rule takes this id.
        Run(id, 0, cmcCellCapsule{}, &handled);
        if (!handled)
            continue;
        Chosen(id, 0, 1);
        int n = 0;
        for (int32_t a = 0; a < kSize; ++a)
            for (int b = 0; b < 8; ++b)
                if (Img()[a] >> b & 1) {
                    ++n;
                    EXPECT_TRUE(a == 0x09BE || a == 0x09BF) << id;
                    EXPECT_FALSE(a == 0x09BF && b == 0) << "bit number 15 is beyond the array";
                    EXPECT_TRUE(bits.insert({a, b}).second) << id;
                }
        EXPECT_EQ(n, 1) << id;
    }
    // At least 13 ids must have produced a bit, each one distinct.
    EXPECT_GE(bits.size(), 13u);
}

// Storage of the cells that special rules edit: the table's storage for them is what the
// radio's layout says (channel 2: record A at 0780 + 28 = 079C, record B at 08EE + 24 = 0906).
struct Placed {
    int32_t id;
    int32_t index;
    // Expected footprint as (address, mask) pairs. One address may appear twice with different
    // masks, as for the tone entries at 11FC.
    std::vector<std::pair<int32_t, uint8_t>> bits;
};

// Only placement is checked here. Several entries deliberately share bits, such as 2Tone with the
// station code at 090E, or MicUp with P0 at 0864. The Atr entry spans the priority bytes 0145/0146
// and the special-channel bytes 0BC5/0BC6 bit 6.
const Placed kPlaced[] = {
    {CL_Mch_Inh, 2, {{0x079C, 0x80}}},
    {CL_Mch_FreqR_Pmr, 2, {{0x079C, 0x7F}, {0x079D, 0xFF}, {0x079E, 0xFF}, {0x079F, 0xFF}}},
    {CL_Mch_TxInh, 2, {{0x07A0, 0x80}}},
    {CL_Mch_FreqT, 2, {{0x07A0, 0x7F}, {0x07A1, 0xFF}, {0x07A2, 0xFF}, {0x07A3, 0xFF}}},
    {CL_Mch_CTone_R, 2, {{0x07A4, 0xFF}, {0x07A5, 0xFF}}},
    {CL_Mch_CTone_T_Pmr, 2, {{0x07A6, 0xFF}, {0x07A7, 0xFF}}},
    {CL_Mch_Dig_Sig, 2, {{0x07A8, 0x03}}},
    {CL_Mch_Nar, 2, {{0x07A8, 0x40}}},
    {CL_Mch_Scan_List, 2, {{0x07A9, 0xFF}}},
    {CL_Mch_PwrSave, 2, {{0x0906, 0x80}}},
    {CL_Mch_Moni_Pmr, 2, {{0x0906, 0x40}, {0x0907, 0x08}, {0x0908, 0x30}}},
    {CL_Mch_Scan_ListSel, 2, {{0x0906, 0x20}}},
    {CL_Mch_Tot, 2, {{0x0906, 0x10}}},
    {CL_Mch_Lockout_Pmr, 2, {{0x0906, 0x0C}}},
    {CL_Mch_RfPo, 2, {{0x0906, 0x03}}},
    {CL_Mch_Log, 2, {{0x0907, 0xF0}}},
    {CL_Mch_Sql_Tight, 2, {{0x0907, 0x04}}},
    {CL_Mch_Scan_Inc, 2, {{0x0907, 0x02}}},
    {CL_Mch_CH_Mute_Pmr, 2, {{0x0907, 0x01}}},
    {CL_Mch_Sel_Pmr, 2, {{0x0908, 0xC0}}},
    {CL_Mch_Call_Pmr, 2, {{0x0908, 0x08}}},
    {CL_Mch_PTT_Pmr, 2, {{0x0908, 0x04}}},
    {CL_Mch_AutoReset, 2, {{0x0908, 0x02}}},
    {CL_Mch_AutoResetPmr, 2, {{0x0908, 0x03}}},
    {CL_Mch_SigType_Log_Lmr, 2, {{0x0909, 0x80}, {0x090A, 0x20}}},
    {CL_Mch_Log_Msk, 2, {{0x0909, 0x80}}},
    {CL_Mch_Scrm_On, 2, {{0x0909, 0x60}}},
    {CL_Mch_Compander, 2, {{0x0909, 0x10}}},
    {CL_Mch_Msk_Sig, 2, {{0x0909, 0x08}}},
    {CL_Mch_Msk_Rpt, 2, {{0x0909, 0x04}}},
    {CL_Mch_Msk_SendStatus, 2, {{0x0909, 0x02}}},
    {CL_Mch_AutoChScan, 2, {{0x0909, 0x01}}},
    {CL_Mch_SigType_Emg_Lmr, 2, {{0x090A, 0xC0}}},
    {CL_Mch_Mdc_On, 2, {{0x090A, 0x20}}},
    {CL_Mch_SigType_Dec_Lmr, 2, {{0x090A, 0x10}}},
    {CL_Mch_Mdc_System_Pmr, 2, {{0x090A, 0x0F}}},
    {CL_Mch_Scrm_Code, 2, {{0x090B, 0xFF}}},
    {CL_Mch_Form_Pmr, 2, {{0x090C, 0x0F}}},
    {CL_Mch_Pos_Pmr, 2, {{0x090C, 0xC0}}},
    {CL_Mch_Rpt_C_Pmr, 2, {{0x090D, 0x7F}}},
    {CL_Mch_Rpt_L_Pmr, 2, {{0x090D, 0x80}}},
    {CL_Mch_Stn_C_Pmr, 2, {{0x090E, 0x7F}}},
    {CL_Mch_Stn_L_Pmr, 2, {{0x090E, 0x80}}},
    {CL_Mch_2Tone, 2, {{0x090E, 0x7F}}},
    {CL_Mch_Id_C_Pmr, 2, {{0x090F, 0x7F}}},
    {CL_Mch_Id_L_Pmr, 2, {{0x090F, 0x80}}},
    {CL_Mch_RxCNo_Pmr, 2, {{0x0910, 0xFF}}},
    {CL_Mch_RxCNo2, 2, {{0x0910, 0xFF}, {0x0911, 0xC0}}},
    {CL_Mch_Atr, 2, {{0x0145, 0xFF}, {0x0146, 0xFF}, {0x0BC5, 0xFF}, {0x0BC6, 0x40}}},
    {CL_KDisp_Key_Conv_Opf1, 0, {{0x0860, 0xFF}, {0x0A1B, 0x80}}},
    {CL_KDisp_Key_Conv_RightDn, 0, {{0x0861, 0xFF}}},
    {CL_KDisp_Key_Conv_LeftUp, 0, {{0x0862, 0xFF}}},
    {CL_KDisp_Key_Conv_LeftDn, 0, {{0x0863, 0xFF}}},
    {CL_KDisp_Key_Conv_P0, 0, {{0x0864, 0xFF}}},
    {CL_KDisp_Key_Conv_P3, 0, {{0x0867, 0xFF}}},
    {CL_KDisp_Key_Conv_MicUp, 0, {{0x0864, 0xFF}}},
    {CL_KDisp_Key_Conv_MicB, 0, {{0x0867, 0xFF}}},
    {CL_ExtPort_PortMode_EPTT, 0, {{0x09D5, 0x02}}},
    {CL_ExtPort_PortMode_SCI, 0, {{0x09FD, 0x80}}},
    {CL_ExtPort_PortMode_AFO, 0, {{0x09FD, 0x40}}},
    {CL_ExtPort_PortMode_IGSW, 0, {{0x0148, 0x02}}},
    {CL_ExtPort_InOut_1, 0, {{0x1CB7, 0xFF}, {0x1CD2, 0xFF}}},
    {CL_ExtPort_InOut_4_Dir, 0, {{0x1CBC, 0x80}}},
    {CL_ExtPort_In_1_Logic, 0, {{0x1CBE, 0x40}}},
    {CL_ExtPort_Out_1, 0, {{0x1CC1, 0xFF}, {0x1CD7, 0xFF}}},
    {CL_Msk_AdrRange_Killer, 0, {{0x126E, 0xFF}, {0x126F, 0xFF}}},
    {CL_Msk_AdrRange_Group, 0, {{0x126A, 0xFF}, {0x126B, 0xFF}}},
    {CL_Msk_Cfg_Status_FixBaseId, 0, {{0x12D0, 0xFF}, {0x12D1, 0xFF}}},
    {CL_Msk_Cfg_Gps_FixBaseId, 0, {{0x12D2, 0xFF}, {0x12D3, 0xFF}}},
    {CL_UTone_TonePeriod, 3, {{0x0AA9, 0xFF}}},
    {CL_UTone_NotoneTimer, 3, {{0x0AB2, 0xFF}}},
    {CL_UTone_Length, 3, {{0x0ABB, 0xFF}}},
    {CL_CEdit, 3, {{0x119C, 0xFF}, {0x119D, 0xFF}}},
    {CL_CTone_TX, 1, {{0x11FC, 0xE0}, {0x11FC, 0x01}, {0x11FD, 0xFF}}},
    {CL_CTone_RX,
     1,
     {{0x11FA, 0xE0},
      {0x11FA, 0x01},
      {0x11FB, 0xFF},
      {0x11FC, 0xE0},
      {0x11FC, 0x01},
      {0x11FD, 0xFF}}},
    {CL_Maker_Liion_Normal_Low1, 0, {{0x0030, 0xFF}}},
    {CL_Maker_Liion_Dry_Low2, 0, {{0x0037, 0xFF}}},
    {CL_Maker_NiMH_Low1, 0, {{0x0020, 0xFF}}},
    {CL_Maker_NiMH_Low3, 0, {{0x0022, 0xFF}}},
};

// Each id must have a table row marked Given, and that row's footprint at the given index must
// equal the expected pairs.
TEST_F(MemMap, StorageOfTheSpeciallyRuledCellsIsTheRadiosLayout)
{
    for (const auto& p : kPlaced) {
        const indMemMapRow* row = indMemMapTable::Find(p.id);
        // ASSERT stops this test before a missing row would be dereferenced.
        ASSERT_NE(row, nullptr) << IdName(p.id);
        EXPECT_EQ(row->origin, mmOrigin::Given) << IdName(p.id);
        auto got = indMemMapStorage::Footprint(*row, p.index);
        auto want = p.bits;
        // Both lists are sorted so the order of pairs does not matter. Duplicates are kept, so the
        // split of masks per address must match exactly.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << IdName(p.id);
    }
}

// --- conditions ---

TEST_F(MemMap, MakerCellsAreEmptyAndDeafOutsideMakerMode)
{
    // Outside maker mode the cell draws empty and typing leaves the stored 5 untouched.
    m_host.maker = false;
    Img()[0x0023] = 5;
    EXPECT_EQ(Draw(CL_Maker_Dtcs_Decode).text, "");
    Typed(CL_Maker_Dtcs_Decode, 0, "12");
    EXPECT_EQ(Img()[0x0023], 5);
    m_host.maker = true;
    // The stored 5 shows as 16, the same value + 11 mapping that stores a typed 12 as 1.
    EXPECT_EQ(Draw(CL_Maker_Dtcs_Decode).text, "16");
}

TEST_F(MemMap, DigitalTimersAndTimeOutActOnlyWithExtendedAccess)
{
    // 0x92 read as a signed byte is -110. Without extended access the level draws empty, and the
    // time-out choice writes nothing to 1A41.
    Img()[0x1A38] = 0x92;
    SetEacc(false);
    EXPECT_EQ(Draw(CL_Dig_Tim_L0Level).text, "");
    Chosen(CL_Comm_Tot, 0, 1);
    EXPECT_EQ(Img()[0x1A41], 0);
    SetEacc(true);
    EXPECT_EQ(Draw(CL_Dig_Tim_L0Level).text, "-110 dBm");  // a level shows its unit
}

TEST_F(MemMap, TimersAndLevelsShowTheirUnit)
{
    Img()[0x09B8] = 90;  // time-out time, whole seconds
    const std::string shown = Draw(CL_Comm_Tot_Timer).text;
    ASSERT_GE(shown.size(), 2u);
    // Only the unit suffix and the number are fixed. Any other formatting of the 90 is left free.
    EXPECT_EQ(shown.substr(shown.size() - 2), " s") << shown;
    EXPECT_NE(shown.find("90"), std::string::npos) << shown;
}

TEST_F(MemMap, ZeroShowsTheOverlayTextWhenNoKeyIsHandled)
{
    // Both cells are expected to read zero before 0BD0 is set. A nonzero repeat cycle then draws
    // as a plain number.
    EXPECT_EQ(Draw(CL_Comm_Tot_Reset).text, m_texts.GetText("GI_AppInd_TimerOff"));
    EXPECT_EQ(Draw(CL_Emer_Setting_RptCycle).text, m_texts.GetText("GI_AppInd_CounterInfinite"));
    Img()[0x0BD0] = 3;
    EXPECT_EQ(Draw(CL_Emer_Setting_RptCycle).text, "3");
}

TEST_F(MemMap, TenKeyListFollowsTheModelType)
{
    // The stored choice 3 is drawn from the list the model type selects. Model 2 uses the plain
    // ten-key list and model 0 the _Normal one, without the image being rewritten.
    m_host.model = 2;
    Chosen(CL_KDisp_Tenkey_Select, 0, 3);
    EXPECT_EQ(Draw(CL_KDisp_Tenkey_Select).text,
              m_cache->NameOf("GI_Sheet_Sel_KDisp_Tenkey", Flex0, 3));
    m_host.model = 0;
    EXPECT_EQ(Draw(CL_KDisp_Tenkey_Select).text,
              m_cache->NameOf("GI_Sheet_Sel_KDisp_Tenkey_Normal", Flex0, 3));
}

TEST_F(MemMap, MdcRowLabelsShowTheIndexAndIgnoreTyping)
{
    // Label cells draw a fixed prefix plus the row index. Typed returns the drawn capsule, which
    // still reads STUN 2, so the typed text was ignored.
    EXPECT_EQ(Draw(CL_Mdc_System_List_Text, 3).text, "Sys 3");
    EXPECT_EQ(Typed(CL_Mdc_Stun_Text, 2, "XYZ").text, "STUN 2");
    EXPECT_EQ(Draw(CL_Mdc_RadioChk_Text, 0).text, "RdoC 0");
}

TEST_F(MemMap, IdentifiersOutsideTheTableAndSpecialRowsAreLeftToOthers)
{
    // The flag starts true so the test sees Run clear it. CL_KDisp_Key_Conv_P0 has a Given row in
    // kPlaced, yet Run still leaves it unhandled.
    bool handled = true;
    Run(CL_Mch_FreqR, 0, cmcCellCapsule{}, &handled);
    EXPECT_FALSE(handled);
    Run(CL_KDisp_Key_Conv_P0, 0, cmcCellCapsule{}, &handled);
    EXPECT_FALSE(handled);
}

}  // namespace
