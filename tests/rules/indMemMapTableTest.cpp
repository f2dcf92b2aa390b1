// The memory map table as a whole: no two rows on the same bits but the documented ones, one
// row per identifier in order, our own storage kept by saves, every editable row edited, saved
// and reopened, and every list a row names in the shipped overlay.

#include "rules/MemMapFixture.h"

namespace {

using namespace memmaptest;

// --- no two rows on the same bits ---

// Rows the radio's layout puts on the same bits on purpose.
const std::set<std::pair<int32_t, int32_t>> kSharedBits = {
    // The three DTMF code cells edit one memory (the row decides which cell a sheet shows).
    {CL_Dtmf_Code, CL_Dtmf_CodeID},
    {CL_Dtmf_Code, CL_Dtmf_CodeEmer},
    {CL_Dtmf_CodeID, CL_Dtmf_CodeEmer},
    // The microphone keys are the bytes of keys P0 to P3.
    {CL_KDisp_Key_Conv_P0, CL_KDisp_Key_Conv_MicUp},
    {CL_KDisp_Key_Conv_P1, CL_KDisp_Key_Conv_MicDn},
    {CL_KDisp_Key_Conv_P2, CL_KDisp_Key_Conv_MicA},
    {CL_KDisp_Key_Conv_P3, CL_KDisp_Key_Conv_MicB},
    // The EPTT port mode bit is also the external PTT / foot switch selection.
    {CL_ExtPort_PortMode_EPTT, CL_Exp_Select_ExPttFtsw},
    // The transmit tone of a tone pair follows the receive tone while they are the same.
    {CL_CTone_RX, CL_CTone_TX},
    // Memory channel fields: the plain and "_Pmr" cells are one field for different model
    // types (see SameFieldOtherModel); these pairs are one field read in two ways.
    {CL_Mch_AutoReset, CL_Mch_AutoResetPmr},
    {CL_Mch_SigType_Log_Lmr, CL_Mch_Log_Msk},
    {CL_Mch_SigType_Log_Lmr, CL_Mch_Mdc_On},
    {CL_Mch_2Tone, CL_Mch_Stn_C_Pmr},  // kinds 1 and 4 against kinds 2 and 3
    {CL_Mch_RxCNo_Pmr, CL_Mch_RxCNo2},
    // The 2-tone no-tone timer is the first user tone's no-tone byte.
    {CL_2T_NotoneTimer, CL_UTone_NotoneTimer},
    // Record kind 10 holds the 2-tone transmit codes of the LMR models and the 5-tone
    // transmit codes of the PMR models.
    {CL_5TTx_TxCode, CL_2TTx_Freq_1st},
    {CL_5TTx_TxCode, CL_2TTx_Freq_2nd},
    // The cancel channel's list value carries the cancel talk-back.
    {CL_ScanList_Cancel_CH, CL_ScanList_Cancel_TalkBack},
};

// A channel cell and its "_Pmr" twin edit the same field under different model types.
bool SameFieldOtherModel(int32_t a, int32_t b)
{
    std::string x = IdName(a), y = IdName(b);
    if (x.size() > y.size())
        std::swap(x, y);
    return y == x + "_Pmr" || y == x + "Pmr";
}

TEST_F(MemMap, NoTwoRowsShareBitsExceptTheDocumentedOnes)
{
    std::map<std::pair<int32_t, int>, int32_t> owner;
    std::set<std::pair<int32_t, int32_t>> reported;
    for (const auto& row : indMemMapTable::Rows()) {
        for (int32_t i = row.firstIndex; i < row.firstIndex + row.count; ++i)
            for (const auto& [addr, mask] : indMemMapStorage::Footprint(row, i))
                for (int b = 0; b < 8; ++b) {
                    if (!(mask >> b & 1))
                        continue;
                    auto [it, fresh] = owner.emplace(std::make_pair(addr, b), row.id);
                    if (fresh || it->second == row.id)
                        continue;
                    const auto key = std::minmax(it->second, row.id);
                    if (!reported.insert({key.first, key.second}).second)
                        continue;
                    const auto* ra = indMemMapTable::Find(key.first);
                    const auto* rb = indMemMapTable::Find(key.second);
                    // Block 17 holds the 5-tone codes (kind 9) of the PMR models and the
                    // 2-tone codes (kind 12) of the others.
                    const bool otherModels =
                        ra && rb &&
                        ((ra->kind == 9 && rb->kind == 12) || (ra->kind == 12 && rb->kind == 9));
                    EXPECT_TRUE(otherModels || kSharedBits.count({key.first, key.second}) ||
                                kSharedBits.count({key.second, key.first}) ||
                                SameFieldOtherModel(key.first, key.second))
                        << IdName(it->second) << " and " << IdName(row.id) << " share bit " << b
                        << " of " << std::hex << addr;
                }
    }
}

TEST_F(MemMap, OneRowPerIdentifierInOrder)
{
    const auto& rows = indMemMapTable::Rows();
    for (size_t k = 1; k < rows.size(); ++k)
        EXPECT_LT(rows[k - 1].id, rows[k].id) << IdName(rows[k].id);
}

// --- where our own storage may go ---

bool PreparationTouches(int32_t addr, uint8_t mask, int kind = 0)
{
    // Bytes and bits that image preparation copies from the reference image or derives, and
    // the header fields that pack writes.
    struct Span {
        int32_t first, last;
        uint8_t mask;
    };
    static const Span spans[] = {
        {0x0000, 0x0003, 0xFF},
        {0x0008, 0x000A, 0xFF},
        {0x0020, 0x0022, 0xFF},
        {0x0030, 0x0037, 0xFF},
        {0x0100, 0x010B, 0xFF},
        // written by pack: data addresses and the directory header
        {0x0110, 0x0117, 0xFF},
        {0x0120, 0x0127, 0xFF},
        {0x0140, 0x0151, 0xFF},
        {0x08EA, 0x08EC, 0xFF},
        {0x08ED, 0x08ED, 0xC0},
        {0x09B3, 0x09B3, 0x04},
        {0x09CF, 0x09CF, 0x23},
        {0x09D0, 0x09D0, 0x06},
        {0x09D1, 0x09D1, 0x41},
        {0x09D2, 0x09D2, 0xE0},
        {0x09D3, 0x09D3, 0x80},
        {0x09D4, 0x09D4, 0xEE},
        {0x09DE, 0x09DE, 0xFF},
        {0x09E2, 0x09E2, 0xFF},
        {0x09F0, 0x09F0, 0xFF},
        {0x09FE, 0x0A0F, 0xFF},
        {0x0A11, 0x0A12, 0xFF},
        {0x0A18, 0x0A19, 0xFF},
        {0x0A1A, 0x0A1A, 0xF8},
        {0x0BAE, 0x0BAF, 0xFF},
        {0x0BC6, 0x0BC6, 0x80},
        {0x0BDC, 0x0DC5, 0xFF},
    };
    for (const auto& s : spans)
        if (addr >= s.first && addr <= s.last && (mask & s.mask))
            return true;
    // Record bits: the eleven block-17 records (0B40 + 10 i): byte 4, bits 7, 6 and 3 of byte
    // 6, bit 6 of byte 7, bit 7 of byte 8; bit 4 of 0B01 + 2 i; the ID groups (122A + 8 i):
    // bytes 2 and 3, bits 7-3 of bytes 4 and 5, bit 7 of byte 6; bits 7 and 6 of
    // 1278 + 2 i + 1; bit 6 of 1400 + 12 i + 8.
    auto in = [&](int32_t base, int stride, int count, int offset, uint8_t m) {
        const int32_t rel = addr - base - offset;
        return rel >= 0 && rel % stride == 0 && rel / stride < count && (mask & m);
    };
    // The LMR-only steps (model type 0: block 17 byte 4 and the bits of bytes 6 to 8; model
    // types 0 and 3: bit 4 of 0B01 + 2 i) do not touch the PMR 5-tone codes (kinds 9, 10).
    const bool pmrCodes = kind == 9 || kind == 10;
    if (in(0x0B40, 10, 11, 6, 0x08))
        return true;
    if (!pmrCodes &&
        (in(0x0B40, 10, 11, 4, 0xFF) || in(0x0B40, 10, 11, 6, 0xC0) ||
         in(0x0B40, 10, 11, 7, 0x40) || in(0x0B40, 10, 11, 8, 0x80) || in(0x0B00, 2, 32, 1, 0x10)))
        return true;
    return in(0x122A, 8, 8, 2, 0xFF) || in(0x122A, 8, 8, 3, 0xFF) || in(0x122A, 8, 8, 4, 0xF8) ||
           in(0x122A, 8, 8, 5, 0xF8) || in(0x122A, 8, 8, 6, 0x80) || in(0x1278, 2, 32, 1, 0xC0) ||
           in(0x1400, 12, 24, 8, 0x40);
}

// Whether the save question names the sheet of a byte: a line of "GI_App_UnkeptBlocks" with
// a byte range holding it.
bool NamedUnkept(int32_t addr)
{
    static std::vector<std::string> lines;
    if (lines.empty()) {
        cmcGTex texts;
        texts.Open(std::string(QV_BIN_DIR) + "/TM5150QE.OVL");
        for (int n = 0;; ++n) {
            lines.push_back(texts.GetLine("GI_App_UnkeptBlocks", n));
            if (lines.back().empty() || lines.back()[0] == '#')
                break;
        }
    }
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '#')
            return false;
        const size_t tab = line.rfind('\t');
        const std::string range = line.substr(tab + 1);
        const size_t dash = range.find('-');
        if (dash == std::string::npos || line.find('\t') == tab)
            continue;
        const long first = std::strtol(range.substr(0, dash).c_str(), nullptr, 16);
        const long last = std::strtol(range.substr(dash + 1).c_str(), nullptr, 16);
        if (addr >= first && addr <= last)
            return true;
    }
    return false;
}

TEST_F(MemMap, OurStorageIsKeptBySavesAndUntouchedByPreparation)
{
    for (const auto& row : indMemMapTable::Rows()) {
        if (row.pattern == mmPattern::Disabled || row.pattern == mmPattern::Special)
            continue;
        SCOPED_TRACE(IdName(row.id));
        // Fields we placed inside the radio's own records keep clear of preparation too.
        if (row.origin != mmOrigin::Ours) {
            for (int32_t i = row.firstIndex; i < row.firstIndex + row.count; ++i)
                for (const auto& [addr, mask] : indMemMapStorage::Footprint(row, i))
                    EXPECT_TRUE(!PreparationTouches(addr, mask, row.kind) || row.kind == 0)
                        << std::hex << addr;
            continue;
        }
        // Our storage stays in bytes a save keeps, or lies in a block the radio never
        // receives whose bytes the save question names (the sheet says so as well).
        if (!indMemMapStorage::RowSurvivesSave(row)) {
            for (int32_t i = row.firstIndex; i < row.firstIndex + row.count; ++i)
                for (const auto& [addr, mask] : indMemMapStorage::Footprint(row, i)) {
                    EXPECT_TRUE(indMemMapStorage::SurvivesSave(addr) || NamedUnkept(addr))
                        << std::hex << addr << " is lost by a save without a question";
                }
        }
        for (int32_t i = row.firstIndex; i < row.firstIndex + row.count; ++i)
            for (const auto& [addr, mask] : indMemMapStorage::Footprint(row, i)) {
                EXPECT_FALSE(PreparationTouches(addr, mask, row.kind)) << std::hex << addr;
                // Maker settings in the maker area of the header, and only they.
                EXPECT_EQ(addr < 0x0100, (row.flags & mmMaker) != 0) << std::hex << addr;
                // The adjustment bytes from 0040 on belong to the adjustment cells.
                EXPECT_FALSE(addr >= 0x0040 && addr < 0x0100) << std::hex << addr;
            }
    }
}

TEST_F(MemMap, RecordFieldsAreBitsTheRecordCarries)
{
    // Preparation resets records "keeping their fields": the bits the record's decoder does
    // not know come from the reference image, so a setting there would be undone.
    for (const auto& row : indMemMapTable::Rows()) {
        if (row.kind == 0 || row.pattern == mmPattern::Special)
            continue;
        for (int p = 0; p < row.partCount; ++p)
            for (int k = 0; k < indMemMapStorage::PartBytes(row.parts[p]); ++k) {
                const uint8_t mask = indMemMapStorage::PartMask(row.parts[p], k);
                const uint8_t known =
                    datCh::KnownBits(row.kind, row.recordPart, row.parts[p].addr + k);
                EXPECT_EQ(mask & ~known & 0xFF, 0)
                    << IdName(row.id) << " byte " << row.parts[p].addr + k;
            }
    }
}

// --- every editable row: typed, saved, reopened ---

bool Editable(const indMemMapRow& row)
{
    return row.pattern != mmPattern::Special && row.pattern != mmPattern::Disabled &&
           row.partCount > 0;
}

TEST_F(MemMap, EveryEditableRowChangesOnlyItsBitsAndSurvivesSaveAndReopen)
{
    char path[] = "/tmp/qv_memmap_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    const int32_t ranges[] = {0x0000, 0x077F, 1, 0};
    int edited = 0;
    for (const auto& row : indMemMapTable::Rows()) {
        if (!Editable(row))
            continue;
        SCOPED_TRACE(IdName(row.id));
        const int32_t index = row.firstIndex + row.count - 1;  // the last index, the furthest
        m_host.work.Fill(0);
        SetEacc(true);
        indBlockMap::Pack(m_host.work);
        std::vector<uint8_t> saved(Img(), Img() + kSize);
        const std::string old = Draw(row.id, index).text;

        // A new valid value: typed for texts and digits, a step for the rest.
        switch (row.codec) {
            case mmCodec::TextCodec:
            case mmCodec::SegText:
            case mmCodec::Dtmf:
            case mmCodec::FiveTone:
                Typed(row.id, index, "12");
                break;
            case mmCodec::Digit:
            case mmCodec::CodeNumber:
                Typed(row.id, index, "7");
                break;
            case mmCodec::HexDigits:
                Typed(row.id, index, "1");
                break;
            default:
                if (row.flags & mmNoStepping)
                    Typed(row.id, index, "1.025");
                else
                    Key(row.id, index, cmcCellCapsule::kKeySpace);
        }
        const std::string shown = Draw(row.id, index).text;
        EXPECT_NE(shown, old);

        // Only the row's bits changed.
        std::map<int32_t, uint8_t> own;
        for (const auto& [addr, mask] : indMemMapStorage::Footprint(row, index))
            own[addr] |= mask;
        bool any = false;
        for (int32_t a = 0; a < kSize; ++a) {
            const uint8_t diff = saved[a] ^ Img()[a];
            any = any || diff;
            EXPECT_EQ(diff & ~own[a] & 0xFF, 0) << "stray change at " << std::hex << a;
        }
        EXPECT_TRUE(any);

        // Save to a clone file and open it again.
        const bool kept = indMemMapStorage::RowSurvivesSave(row);
        const auto unkept = indMemMapStorage::UnkeptEdits(saved.data(), Img());
        EXPECT_EQ(std::count(unkept.begin(), unkept.end(), row.id), kept ? 0 : 1);
        indBlockMap::Pack(m_host.work);
        cmcClnFile out;
        out.AttachImage(&m_host.work);
        out.SetModelCode(0x3285);
        ASSERT_EQ(out.Write(path, ranges), kClnOk);
        m_host.work.Fill(0);
        cmcClnFile in;
        in.AttachImage(&m_host.work);
        in.SetModelCode(0x3285);
        in.SetMapRevCheck([](void*, int) { return true; }, nullptr);
        ASSERT_EQ(in.Read(path, ranges), kClnOk);
        indBlockMap::Unpack(m_host.work);
        if (row.flags & mmNeedEacc)
            SetEacc(true);
        // Settings in slots the block map never packs are lost by design; the edit path
        // names them (UnkeptEdits) so that a save or write can ask first.
        EXPECT_EQ(Draw(row.id, index).text, kept ? shown : old);
        ++edited;
    }
    unlink(path);
    EXPECT_GT(edited, 150);
}

// --- the lists ---

TEST_F(MemMap, EveryListAndTextARowNamesIsInTheShippedOverlay)
{
    for (const auto& row : indMemMapTable::Rows()) {
        for (const char* l : {row.list, row.listAlt}) {
            if (!l || row.codec != mmCodec::Choice)
                continue;
            EXPECT_TRUE(m_texts.HasKey(std::string(l) + "_Cells")) << l;
            EXPECT_TRUE(m_texts.HasKey(std::string(l) + "_Style")) << l;
            EXPECT_TRUE(m_texts.HasKey(std::string(l) + "_BasicCell")) << l;
        }
        if (row.zeroText) {
            EXPECT_TRUE(m_texts.HasKey(row.zeroText)) << row.zeroText;
        }
    }
}

TEST_F(MemMap, ListsHoldTheValuesTheirStorageDefines)
{
    const struct {
        const char* list;
        std::vector<int32_t> values;
    } cases[] = {
        {"GI_Sheet_Sel_Misc_OnOff", {0, 1}},
        {"GI_Sheet_Sel_Misc_Enable", {0, 1}},
        {"GI_Sheet_Sel_UserSetEnable", {0, 1}},
        // level + 100 when the flag is set
        {"GI_Sheet_Sel_SetM_BeepLev", {1, 5, 9, 101, 105, 109}},
        {"GI_Sheet_Sel_HookOffSuspend", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"GI_Sheet_Sel_PwrOnScan", {0, 1, 2, 3}},
        {"GI_Sheet_Sel_Comm_RS232C_Mode", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"GI_Sheet_Sel_KDisp_Tenkey", {0, 1, 2, 3}},
        {"GI_Sheet_Sel_KDisp_Tenkey_Normal", {0, 1, 2, 3}},
        {"GI_Sheet_Sel_SRing_Beep", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"GI_Sheet_Sel_KDisp_Rotary", {0, 2, 4, 6}},
    };
    for (const auto& c : cases)
        for (int32_t v : c.values)
            EXPECT_NE(m_cache->NameOf(c.list, Flex0, v), "error") << c.list << " " << v;
    // The rotary selection has no odd values: bit 0 of its value has no storage.
    for (int32_t v : {1, 3, 5, 7})
        EXPECT_EQ(m_cache->NameOf("GI_Sheet_Sel_KDisp_Rotary", Flex0, v), "error");
}

// --- flag fields narrower than the window's bit order ---

TEST_F(MemMap, FlagFieldsAreHandedToTheWindowAligned)
{
    FlagBitsCodec one;
    one.firstBit = one.lastBit = 1;
    FlagBitsCodec ten;
    ten.firstBit = 1;
    ten.lastBit = 10;
    int repaint = 1, opened = 0;

    // A single scan flag kept in bit 0.
    int32_t scan = 1;
    cmcCellCapsule c;
    indGenericRules::RunFlagBits(one, c, &scan, repaint, opened);
    EXPECT_EQ(c.text.substr(0, 1), "1");
    cmcCellCapsule k;
    k.grid = k.owner = m_grid;
    k.key = '1';
    EXPECT_EQ(indGenericRules::RunFlagBits(one, k, &scan, repaint, opened), 1);
    EXPECT_EQ(scan, 0);

    // A 10-bit code-number field kept in bits 9..0, flag 0 in bit 9; the bits above stay.
    int32_t code = 0x200 | 0x7000;
    cmcCellCapsule d;
    indGenericRules::RunFlagBits(ten, d, &code, repaint, opened);
    EXPECT_EQ(d.text.substr(0, 2), "1_");
    k.key = '2';
    EXPECT_EQ(indGenericRules::RunFlagBits(ten, k, &code, repaint, opened), 1);
    EXPECT_EQ(code, 0x7000 | 0x300);
    k.key = cmcCellCapsule::kKeySpace;  // some flags are set: all are cleared
    indGenericRules::RunFlagBits(ten, k, &code, repaint, opened);
    EXPECT_EQ(code, 0x7000);
}

}  // namespace
