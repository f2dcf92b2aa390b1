/*
 * Keeps a radio document as several images of kImageSize bytes. m_reference is read from the model
 * type's initial file, m_work and m_work2 are packed working copies, m_saved is the baseline for
 * the modified test, m_unkeptBase is the baseline for changes that pack drops, and m_compare holds
 * the image to compare against. Files are read into scratch images and checked for header codes,
 * identity, newer data and coverage before the document changes. A save prepares a copy and
 * commits it only after the write succeeds. Link callbacks reach IdentificationCheck and ReadCheck
 * through context-pointer trampolines, and PrepareImage wraps indPrepareImage::Repair with
 * unpacking for purpose 0 and packing for 1 and 2.
 */
#include "model/indDocument.h"

#include <algorithm>
#include <cstring>

#include "clonefile/ShowFileError.h"
#include "clonefile/cmcClnFile.h"
#include "common/indEnviron.h"
#include "link/indCloneMan.h"
#include "model/CheckImageIdentity.h"
#include "model/datCh.h"
#include "model/datChBanks.h"
#include "model/indBackups.h"
#include "model/indBlockMap.h"
#include "model/indCloneInfo.h"
#include "model/indPrepareImage.h"
#include "overlay/cmcGTex.h"
#include "platform/Fatal.h"
#include "platform/TextUtil.h"

namespace {

// Working-area slots that pack never writes back into the EEPROM (identifier, address,
// length in bytes), in slot order.
struct UnkeptSlot {
    int id;
    int32_t address;
    int32_t length;
};
// Identifier 43 appears twice, so UnkeptChanges removes duplicates while UnkeptBytes reports both
// ranges under 43.
constexpr UnkeptSlot kUnkept[] = {
    {27, 0x0FC6, 32 * 4}, {32, 0x1046, 8 * 8},   {8, 0x1196, 16 * 2},   {10, 0x11B6, 8 * 8},
    {11, 0x11F6, 9 * 4},  {29, 0x122A, 8 * 8},   {26, 0x126A, 14},      {28, 0x1278, 32 * 2},
    {25, 0x12B8, 24},     {24, 0x12D0, 16},      {30, 0x12E0, 24 * 12}, {31, 0x1400, 24 * 12},
    {33, 0x1520, 8 * 2},  {34, 0x1530, 32 * 20}, {35, 0x17B0, 32 * 20}, {36, 0x1A30, 16},
    {37, 0x1A40, 4},      {38, 0x1A44, 41 * 8},  {42, 0x1B8C, 5 * 26},  {43, 0x1C0E, 5 * 12},
    {47, 0x1CA6, 88},     {43, 0x1CFE, 2},
};

// Examples: "/a.qcl" gives "/", and a bare "a.qcl" gives an empty folder.
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The context is ignored; the check depends only on the map revision.
bool MapRevCheck(void*, int mapRev)
{
    return indDocument::AcceptMapRev(mapRev);
}

// The context must be the indDocument that ConfigureReader registered as this.
bool HeaderCheck(void* context, int modelCode, int extraCode, int* errorCode)
{
    return static_cast<indDocument*>(context)->CheckFileHeader(modelCode, extraCode, errorCode);
}

void IdentificationCheckOf(void* context, dst_CDrv_Result* result)
{
    static_cast<indDocument*>(context)->IdentificationCheck(*result);
}

void ReadCheckOf(void* context, dst_CDrv_Result* result)
{
    static_cast<indDocument*>(context)->ReadCheck(*result);
}

}  // namespace

// All working images get kImageSize first, so m_reference and m_compare start as copies of that
// size. UseLinkPort(nullptr) ensures a clone manager always exists.
indDocument::indDocument() : m_backupFolder(indBackups::DefaultFolder())
{
    m_work.SetSize(kImageSize);
    m_work2.SetSize(kImageSize);
    m_saved.SetSize(kImageSize);
    m_unkeptBase.SetSize(kImageSize);
    m_reference.Assign(m_work);
    m_compare.Assign(m_work);
    UseLinkPort(nullptr);
}

indDocument::~indDocument() = default;

void indDocument::UseLinkPort(IPort* port)
{
    // Each call replaces the previous manager together with its checks.
    m_cloneMan = std::make_unique<indCloneMan>(port);
    m_cloneMan->SetImageSize(kImageSize);
    // The model has a second model code: the link asks for any and the checks decide.
    m_cloneMan->SetCodes(0, 0);
    // The document pointer is registered as callback context, and the manager is owned by the
    // document.
    m_cloneMan->SetChecks(&IdentificationCheckOf, this, &ReadCheckOf, this);
}

const char* indDocument::ModelTypeName(int modelType)
{
    static const char* const kNames[] = {"Lmr", "Pmr", "PmrD", "DPmr446"};
    // Any number outside 0 .. kModelTypes - 1 falls back to the first name.
    return modelType >= 0 && modelType < kModelTypes ? kNames[modelType] : kNames[0];
}

std::string indDocument::InitialFilePath(int modelType) const
{
    std::string name;
    // An entry in m_initialFiles takes precedence over the overlay line, and the name is always
    // prefixed with m_programDir.
    if (modelType >= 0 && static_cast<size_t>(modelType) < m_initialFiles.size())
        name = m_initialFiles[static_cast<size_t>(modelType)];
    else if (g_GTex)
        name = g_GTex->GetLine("GI_App_InitialFile", modelType);
    // Overlay names may be written with Windows separators.
    std::replace(name.begin(), name.end(), '\\', '/');
    return m_programDir + name;
}

std::string indDocument::DisplayName() const
{
    if (m_path.empty())
        return "Untitled";
    const size_t slash = m_path.rfind('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

bool indDocument::CheckModified()
{
    // The result is true only on the transition to modified; later calls return false until
    // MarkSaved clears the flag.
    if (!m_modified && m_work.Differs(m_saved)) {
        m_modified = true;
        return true;
    }
    return false;
}

void indDocument::MarkSaved()
{
    // Both baselines move together, so a saved or loaded image has no unkept changes.
    m_saved.Assign(m_work);
    m_unkeptBase.Assign(m_work);
    m_modified = false;
}

void indDocument::ConfigureReader(cmcClnFile& file, cmcEeprom& image)
{
    file.AttachImage(&image);
    file.SetModelCode(kModelCode);
    file.SetExtraCode(kExtraCode);
    file.SetMapRevCheck(&MapRevCheck, this);
    file.SetHeaderCheck(&HeaderCheck, this);
}

void indDocument::LoadInitialImage(int modelType)
{
    const std::string path = InitialFilePath(modelType);
    const std::vector<int32_t> ranges = CloneRanges(3);
    // Read into a copy, so that a failure cannot leave half an image behind.
    cmcEeprom scratch;
    scratch.Assign(m_reference);
    cmcClnFile file;
    ConfigureReader(file, scratch);
    // The file must cover the ranges from 0x0000 to kEepromLast, and any failure ends the program
    // through FatalError.
    const int code = file.Read(path, ranges.data());
    if (code != kClnOk)
        plat::FatalError(txt::Format("Cannot open '%s'.", path.c_str()));
    m_reference.Assign(scratch);
    // The fixed base is unpacked only after a complete read has been taken over.
    indBlockMap::UnpackFixedBase(m_reference);
}

void indDocument::Start(int modelType)
{
    // Invalid types become 0.
    if (modelType < 0 || modelType >= kModelTypes)
        modelType = 0;
    m_modelType = modelType;
    LoadInitialImage(modelType);
    // Both working images are packed copies of the freshly loaded reference.
    m_work.Assign(m_reference);
    indBlockMap::Pack(m_work);
    m_work2.Assign(m_reference);
    indBlockMap::Pack(m_work2);
    MarkSaved();
    m_path.clear();
    // The generation counter changes with every new image, so holders of older state can tell it
    // is stale.
    ++m_generation;
    m_compare.Assign(m_reference);
}

void indDocument::NewDocument()
{
    m_work.Assign(m_reference);
    indBlockMap::Pack(m_work);
    m_work2.Assign(m_reference);
    indBlockMap::Pack(m_work2);
    MarkSaved();
    m_path.clear();
    ++m_generation;
    adjust = false;
}

void indDocument::ChangeModelType(int modelType, bool asked)
{
    // Out-of-range types and the current type do nothing, so the reference is not reloaded.
    if (modelType < 0 || modelType >= kModelTypes || modelType == m_modelType)
        return;
    m_modelType = modelType;
    LoadInitialImage(modelType);
    // With asked false only the model type and the reference change, and the working image is
    // kept; ModelTypeFromImage relies on this during a load.
    if (asked) {
        m_work.Assign(m_reference);
        indBlockMap::Pack(m_work);
        m_work2.Assign(m_work);
        MarkSaved();
        m_path.clear();
        ++m_generation;
    }
    adjust = false;
}

bool indDocument::CheckFileHeader(int modelCode, int extraCode, int* errorCode)
{
    // Either model code is accepted, and the same holds for the extra code below.
    if (modelCode != kModelCode && modelCode != kSecondModelCode) {
        if (errorCode)
            *errorCode = kClnModel;
        return false;
    }
    if (extraCode != kExtraCode && extraCode != kSecondExtraCode) {
        if (errorCode)
            *errorCode = kClnExtra;
        return false;
    }
    // While locked, a later header cannot change which model code was recorded.
    if (!m_secondCodeLock)
        m_secondCode = modelCode == kSecondModelCode;
    return true;
}

bool indDocument::IsNewerData(const cmcEeprom& image) const
{
    // The lockout comes from the overlay; without an overlay, or when it reads 0, no image counts
    // as newer.
    const int lockout =
        g_GTex ? txt::ReadDecimal(g_GTex->GetLine("GI_Sys_LockoutNewerData", 0)) : 0;
    if (lockout == 0)
        return false;
    cmcEeprom copy;
    copy.Assign(image);
    // The check unpacks a copy, so the caller's packed image is left unchanged.
    indBlockMap::Unpack(copy);
    return copy.GetByte(kNewerDataByte) != 0;
}

int indDocument::ModelTypeIn(const cmcEeprom& image)
{
    // Bits are tested in a fixed order. For example 0xA0 has both 0x20 and 0x80 set and yields 2,
    // and a byte with none of the four bits yields 0.
    const uint8_t b = image.GetByte(kModelTypeByte);
    if (b & 0x20)
        return 2;
    if (b & 0x80)
        return 0;
    if (b & 0x40)
        return 1;
    if (b & 0x04)
        return 3;
    return 0;
}

void indDocument::ModelTypeFromImage(const cmcEeprom& image)
{
    ChangeModelType(ModelTypeIn(image), false);
}

void indDocument::UnpackedView(const cmcEeprom& eeprom, cmcEeprom& image) const
{
    // Starting from the packed reference means bytes past kEepromLast, or past a short eeprom,
    // keep the reference's values.
    image.Assign(m_reference);
    indBlockMap::Pack(image);
    const int32_t size = std::min<int32_t>(eeprom.GetSize(), kEepromLast + 1);
    if (size > 0)
        image.SetBlock(0, eeprom.Data(), size);
    indBlockMap::Unpack(image);
}

void indDocument::MakeCompareImage(const cmcEeprom& eeprom, cmcEeprom& image)
{
    // The repair also settles which model code a save would write: that belongs to the
    // document, not to the image compared with it.
    const bool secondCode = m_secondCode;
    const bool secondCodeLock = m_secondCodeLock;
    UnpackedView(eeprom, image);
    PrepareImage(image, 0);
    m_secondCode = secondCode;
    m_secondCodeLock = secondCodeLock;
}

// m_secondCode is saved because HeaderCheck may change it while reading a file that only serves
// for comparison.
int indDocument::ReadCompareFile(const std::string& path, cmcEeprom& image)
{
    const bool secondCode = m_secondCode;
    cmcEeprom scratch;
    scratch.SetSize(kImageSize);
    const std::vector<int32_t> ranges = CloneRanges(3);
    cmcClnFile file;
    ConfigureReader(file, scratch);
    // The file is read without ranges, and coverage is checked separately once identity and newer
    // data pass.
    int code = file.Read(path, nullptr);
    if (code == kClnOk) {
        if (CheckImageIdentity(scratch, false) != indIdentity::Accepted)
            code = kClnData;
        else if (IsNewerData(scratch))
            code = kClnNewer;
        else
            code = file.CheckCoverage(ranges.data());
        ShowFileError(code);
    }
    // The code is restored whether or not the read succeeded.
    m_secondCode = secondCode;
    if (code == kClnOk)
        MakeCompareImage(scratch, image);
    return code;
}

void indDocument::AfterLoad(cmcEeprom& image)
{
    // Unpacking comes first so ModelTypeIn reads the unpacked byte. The model type is then set,
    // which may reload m_reference, before PrepareImage repairs against that reference.
    indBlockMap::Unpack(image);
    ModelTypeFromImage(image);
    PrepareImage(image, 0);
}

int indDocument::ReadStored(const std::string& path, cmcEeprom& stored)
{
    cmcEeprom scratch;
    scratch.SetSize(kImageSize);
    const std::vector<int32_t> ranges = CloneRanges(3);
    const bool secondCode = m_secondCode;
    cmcClnFile file;
    ConfigureReader(file, scratch);
    int code = file.Read(path, nullptr);
    if (code == kClnOk) {
        if (CheckImageIdentity(scratch, false) != indIdentity::Accepted)
            code = kClnData;
        else if (IsNewerData(scratch))
            code = kClnNewer;
        else
            code = file.CheckCoverage(ranges.data());
        ShowFileError(code);
    }
    // m_secondCode is restored only on failure, so a successful read keeps the code taken from the
    // file's header.
    if (code != kClnOk) {
        m_secondCode = secondCode;
        return code;
    }
    stored.Assign(scratch);
    return kClnOk;
}

int indDocument::OpenFile(const std::string& pathIn)
{
    const std::string path = pathIn;  // the caller's string may live in the recent list
    cmcEeprom scratch;
    if (const int code = ReadStored(path, scratch); code != kClnOk) {
        adjust = false;
        return code;
    }
    // The file supplies only addresses 0 .. kEepromLast, and the rest of the packed image comes
    // from the reference. m_work2 is copied while still packed.
    m_work.Assign(m_reference);
    indBlockMap::Pack(m_work);
    m_work.SetBlock(0, scratch.Data(), kEepromLast + 1);
    m_work2.Assign(m_work);
    AfterLoad(m_work);
    if (g_Environ) {
        g_Environ->currentDirectory = FolderOf(path);
        g_Environ->recent.AddToTop(path);
    }
    m_path = path;
    MarkSaved();
    ++m_generation;
    adjust = false;
    return kClnOk;
}

int indDocument::SaveFile(const std::string& pathIn)
{
    const std::string path = pathIn;
    // Prepare a copy: should the write fail, the document stays exactly as it was.
    cmcEeprom prepared;
    prepared.Assign(m_work);
    // Purpose 1 repairs and packs the copy, so m_work holds the packed image afterwards.
    PrepareImage(prepared, 1);
    cmcClnFile file;
    file.AttachImage(&prepared);
    file.SetModelCode(kModelCode);
    file.SetExtraCode(kExtraCode);
    file.SetMapRev(1);
    file.SetComment(CommentOf(prepared));
    const std::vector<int32_t> ranges = CloneRanges(2);
    const int code = file.Write(path, ranges.data());
    if (code != kClnOk)
        return code;
    m_work.Assign(prepared);
    if (g_Environ) {
        g_Environ->currentDirectory = FolderOf(path);
        g_Environ->recent.AddToTop(path);
    }
    m_path = path;
    MarkSaved();
    return kClnOk;
}

std::vector<int32_t> indDocument::CloneRanges(int purpose)
{
    // Example: purpose 2 gives {0, kEepromLast, 1, 0}, and only purpose 0 starts at 0x0100.
    return {purpose == 0 ? 0x0100 : 0x0000, kEepromLast, 1, 0};
}

std::string indDocument::CommentOf(const cmcEeprom& image)
{
    // Each part is 16 bytes. Addresses outside the image and characters outside 32 .. 126 become
    // spaces, and trailing spaces are trimmed before the parts are joined and trimmed again.
    auto text = [&image](int32_t a) {
        std::string s;
        for (int i = 0; i < 16; ++i) {
            const uint8_t c = image.IsAddress(a + i) ? image.GetByte(a + i) : ' ';
            s.push_back(c >= 32 && c <= 126 ? static_cast<char>(c) : ' ');
        }
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    };
    std::string comment = text(kComment1) + text(kComment2);
    while (!comment.empty() && comment.back() == ' ')
        comment.pop_back();
    return comment;
}

std::vector<int> indDocument::UnkeptChanges() const
{
    std::vector<int> out;
    // Nothing is reported when the baseline and the work image differ in size. Identifiers appear
    // in table order, each once.
    for (const UnkeptSlot& s : kUnkept)
        if (m_unkeptBase.GetSize() == m_work.GetSize() &&
            std::memcmp(m_work.Data() + s.address, m_unkeptBase.Data() + s.address,
                        static_cast<size_t>(s.length)) != 0 &&
            std::find(out.begin(), out.end(), s.id) == out.end())
            out.push_back(s.id);
    return out;
}

std::vector<indDocument::UnkeptByte> indDocument::UnkeptBytes() const
{
    std::vector<UnkeptByte> out;
    if (m_unkeptBase.GetSize() != m_work.GetSize())
        return out;
    for (const UnkeptSlot& s : kUnkept)
        for (int32_t a = s.address; a < s.address + s.length; ++a)
            if (m_work.Data()[a] != m_unkeptBase.Data()[a])
                out.push_back({s.id, a});
    return out;
}

int indDocument::UsedChannels() const
{
    return datUsedChannels16(m_work, m_modelType);
}

void indDocument::PrepareImage(cmcEeprom& image, int purpose)
{
    // Images smaller than kImageSize are left untouched.
    if (image.GetSize() < kImageSize || m_reference.GetSize() < kImageSize)
        return;
    uint8_t* p = image.Data();
    const cmcEeprom& ref = m_reference;
    if (purpose == 0) {
        indBlockMap::Unpack(image);
        // Purpose 0 clears the recorded second code and its lock before Repair runs.
        m_secondCode = m_secondCodeLock = false;
    }
    indPrepareImage::Repair(image, ref, m_modelType, purpose);
    if (purpose == 1 || purpose == 2) {
        m_secondCode = m_secondCodeLock = false;
        // Purpose 2 passes true to Pack, which distinguishes a radio write from a file save.
        indBlockMap::Pack(image, purpose == 2);
    }
    // The newer-data byte is always cleared, and the byte after it is reset from the reference.
    p[kNewerDataByte] = 0;
    p[kNewerDataByte + 1] = ref.GetByte(kNewerDataByte + 1);
}

// ---- the radio ----

int32_t indDocument::ReadEnd() const
{
    int32_t end = 0;
    // Four hex characters from the info block form the end, with a non-hex character counting as
    // 0. The result is rounded up to the end of its 16-byte block, so "1F3A" gives 0x1F3F.
    for (int i = indCloneInfo::kReadEnd; i < indCloneInfo::kReadEnd + 4; ++i) {
        const int d = txt::HexDigit(static_cast<char>(m_info[static_cast<size_t>(i)]));
        end = end * 16 + (d < 0 ? 0 : d);
    }
    return (end & ~0xF) + 15;
}

bool indDocument::PasswordWanted(bool write) const
{
    // A write asks for a password when bit 0x08 is set. A read asks for one only when bit 0x10 is
    // also clear.
    const uint8_t lock = m_info[indCloneInfo::kPassword];
    if (write)
        return (lock & 0x08) != 0;
    return (lock & 0x08) != 0 && (lock & 0x10) == 0;
}

void indDocument::IdentificationCheck(dst_CDrv_Result& r)
{
    // Only a successful identification step, operation 1, is examined.
    if (r.operation != 1 || r.result != 0)
        return;
    const bool second = r.modelCode == kSecondModelCode;
    // The info block must be kInfoSize bytes long, and its first byte must hold that same size.
    if ((r.modelCode != kModelCode && !second) || r.info.Size() != kInfoSize ||
        r.info.Data()[0] != kInfoSize) {
        r.result = indCloneMan::ResWrongRadio;
        return;
    }
    m_radioModel = r.modelCode;
    m_radioSub = r.subCode;
    m_radioSecondCode = second;
    m_identified = true;
    std::copy(r.info.Data(), r.info.Data() + kInfoSize, m_info.begin());
    // The identity is stored before the format test, so a radio with a newer format is still
    // recorded.
    if (m_info[indCloneInfo::kFormat] > 1)
        r.result = indCloneMan::ResNewerRadio;
}

void indDocument::ReadCheck(dst_CDrv_Result& r)
{
    // Only a successful read, operation 2, is examined.
    if (r.operation != 2 || r.result != 0)
        return;
    if (r.image.GetSize() < kImageSize ||
        CheckImageIdentity(r.image, true) != indIdentity::Accepted)
        r.result = indCloneMan::ResNotThisImage;
    else if (IsNewerData(r.image))
        r.result = indCloneMan::ResNewerData;
}

indRadioSession::Hooks indDocument::RadioHooks()
{
    indRadioSession::Hooks hooks;
    hooks.identify = [this](dst_CDrv_Result& r, indRadioSession::Identity& radio) {
        IdentificationCheck(r);
        // The radio's read end and password needs are filled in only when the identification
        // passed.
        if (r.result != 0)
            return;
        radio.readEnd = ReadEnd();
        radio.passwordForRead = PasswordWanted(false);
        radio.passwordForWrite = PasswordWanted(true);
    };
    hooks.readCheck = [this](dst_CDrv_Result& r) { ReadCheck(r); };
    hooks.readRanges = [this](const indRadioSession::Identity&, std::vector<int32_t>& ranges) {
        return CloneReadRanges(ranges);
    };
    hooks.prepare = [this](const indRadioSession::Identity&, cmcEeprom& image,
                           std::vector<int32_t>& ranges) { PrepareCloneWrite(image, ranges); };
    return hooks;
}

int indDocument::CloneReadRanges(std::vector<int32_t>& ranges) const
{
    ranges = CloneRanges(1);
    const int32_t end = ReadEnd();
    // A radio whose read end falls short of kEepromLast is rejected. Otherwise the read starts at
    // 0 and ends at the smaller of the read end and the image's last address.
    if (end < kEepromLast)
        return indCloneMan::ResNotThisImage;
    // Beyond the end of the image nothing can be kept.
    ranges[1] = std::min<int32_t>(end, kImageSize - 1);
    return 0;
}

void indDocument::TakeCloneRead(const cmcEeprom& received)
{
    m_work.Assign(m_reference);
    indBlockMap::Pack(m_work);
    m_work2.Assign(m_reference);
    indBlockMap::Pack(m_work2);
    // Both working images receive the radio's EEPROM area, and m_work2 stays packed.
    m_work.SetBlock(0, received.Data(), kEepromLast + 1);
    m_work2.SetBlock(0, received.Data(), kEepromLast + 1);
    AfterLoad(m_work);
    // A fresh read counts as unsaved, while unkept changes are measured from the radio's contents.
    MarkModified();
    m_unkeptBase.Assign(m_work);
    m_path.clear();
    ++m_generation;
    indCloneInfo info;
    m_readSerial.clear();
    // When the info block does not parse, the serial stays empty.
    if (info.Parse(m_info.data(), m_info.size()))
        m_readSerial = txt::Trim(info.SerialText());
    m_readGeneration = m_generation;
}

std::string indDocument::BackupCloneRead(const cmcEeprom& received, std::time_t when) const
{
    // Without a successful identification, an empty info block is passed, so the backup is named
    // without a serial.
    return BackupCloneRead(
        received, when,
        m_identified ? std::vector<uint8_t>(m_info.begin(), m_info.end()) : std::vector<uint8_t>());
}

std::string indDocument::SerialNumber(const std::vector<uint8_t>& info)
{
    indCloneInfo block;
    if (!block.Parse(info.data(), info.size()))
        return {};
    return txt::Trim(block.SerialText());
}

std::string indDocument::BackupCloneRead(const cmcEeprom& received, std::time_t when,
                                         const std::vector<uint8_t>& info) const
{
    // The EEPROM area as the radio sent it, in an image of the full size the file writer
    // expects; a shorter reply leaves the rest as the reference has it.
    cmcEeprom copy;
    copy.Assign(m_reference);
    const int32_t size = std::min<int32_t>(received.GetSize(), kEepromLast + 1);
    if (size > 0)
        copy.SetBlock(0, received.Data(), size);
    // The comment lies where the unpacked image keeps it, not in the radio's packed blocks.
    cmcEeprom view;
    UnpackedView(copy, view);
    // Named by the model type the radio holds, which a compare or a write's backup read may
    // find other than the document's: the dealer looks for the radio's.
    indBackups backups(m_backupFolder);
    return backups.Save(copy, ModelTypeName(ModelTypeIn(view)), CommentOf(view), when,
                        SerialNumber(info));
}

void indDocument::PrepareCloneWrite(cmcEeprom& copy, std::vector<int32_t>& ranges)
{
    copy.Assign(m_work);
    // The maker flag chooses between a start at 0 and a start at 0x0100.
    ranges = CloneRanges(maker ? 1 : 0);
    copy.SetByte(kNewerDataByte, 0);
    PrepareImage(copy, 2);
    // The end is read big-endian from two bytes of the packed image.
    const int32_t end = (copy.GetByte(kPackedEnd) << 8) | copy.GetByte(kPackedEnd + 1);
    // A damaged end never sends more than the EEPROM, nor less than the first page.
    ranges[1] = std::clamp<int32_t>((end & ~0x7F) + 127, ranges[0] + 127, kEepromLast);
    // The link byte takes the format byte that the radio reported during identification.
    copy.SetByte(kLinkByte, m_info[indCloneInfo::kFormat]);
}
