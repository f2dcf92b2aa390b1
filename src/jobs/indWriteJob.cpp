#include "jobs/indWriteJob.h"

#include <algorithm>
#include <filesystem>

#include "common/cmcSha256.h"
#include "jobs/indProgrammingRecord.h"
#include "jobs/indReadJob.h"
#include "link/ICloneUi.h"
#include "link/indCloneMan.h"
#include "model/indCloneInfo.h"
#include "model/indDocument.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "rules/indCheckList.h"
#include "rules/indInfoCells.h"

indWriteJob::indWriteJob(indDocument& doc, indActiveCell& rules, cmcGTex& texts,
                         IJobQuestions& questions)
    : m_doc(doc), m_rules(rules), m_texts(texts), m_questions(questions), m_now([] {
          return std::time(nullptr);
      })
{
}

// ---- before any port opens ----

cmcResult indWriteJob::Check()
{
    // A radio without a channel in use would have nothing to work on.
    if (m_doc.UsedChannels() == 0) {
        m_questions.Refused(m_texts.GetLines("GI_AppMess_CloneErr_NoActualCh"), {});
        return cmcResult::ChecksRefused;
    }
    const auto checks =
        indCheckList::Checks(m_texts, indDocument::ModelTypeName(m_doc.ModelType()));
    const auto found = indCheckList::Run(m_rules, m_texts, checks);
    // One error anywhere stops the write, whatever the order of the findings.
    std::vector<indCheckList::Finding> errors, warnings;
    for (const indCheckList::Finding& f : found)
        (f.error ? errors : warnings).push_back(f);
    if (!errors.empty()) {
        m_questions.Refused(m_texts.GetLines("GI_Mess_DataError"), errors);
        return cmcResult::ChecksRefused;
    }
    if (!warnings.empty() && m_settings.cautions &&
        !m_questions.GoOnDespite(m_texts.GetLines("GI_Mess_Write_CheckWarnings"), warnings))
        return cmcResult::Cancelled;
    // Settings the radio never receives are named before anything is sent.
    if (m_settings.cautions && !m_doc.UnkeptBytes().empty() &&
        !m_questions.Confirm(IJobQuestions::Caution::Unkept))
        return cmcResult::Cancelled;
    return cmcResult::Ok;
}

// ---- on the radio ----

indRadioSession::Options indWriteJob::Options() const
{
    indRadioSession::Options options;
    options.backup = m_settings.backup;
    options.backupNeeded = m_settings.backupNeeded;
    options.confirm = m_settings.changeList;
    options.verify = m_settings.verify;
    return options;
}

std::string indWriteJob::KeepBackup(const indRadioSession::Identity& radio,
                                    const cmcEeprom& received) const
{
    return m_doc.BackupCloneRead(received, m_now(), radio.info);
}

bool indWriteJob::ImageCautions()
{
    using C = IJobQuestions::Caution;
    if (m_doc.maker && !m_questions.Confirm(C::MakerMode))
        return false;
    return m_doc.Work().GetByte(indDocument::kClonePasswordByte) == 0 ||
           m_questions.Confirm(C::ClonePassword);
}

indRadioSession::Hooks indWriteJob::Hooks(std::vector<indCompare::Difference>* changes)
{
    indRadioSession::Hooks hooks = indReadJob::Hooks(m_doc, m_questions, m_settings.askPassword);
    // Once the radio answered, the write's cautions; with the change list on, the list is
    // the one question of the write.
    if (m_settings.cautions)
        hooks.proceed = [this](const indRadioSession::Identity&) {
            return ImageCautions() &&
                   (m_settings.changeList || m_questions.Confirm(IJobQuestions::Caution::Write));
        };
    hooks.keepBackup = [this](const indRadioSession::Identity& radio, const cmcEeprom& received) {
        return KeepBackup(radio, received);
    };
    if (m_restore) {
        // Only the radio whose backup this is takes it, asked at every identification of
        // the job, so that a radio swapped while the dealer chose is refused too.
        const auto check = hooks.identify;
        hooks.identify = [this, check](dst_CDrv_Result& r, indRadioSession::Identity& radio) {
            check(r, radio);
            if (r.result != 0 || m_restoreSerial.empty())
                return;
            const std::string serial = indDocument::SerialNumber(
                std::vector<uint8_t>(r.info.Data(), r.info.Data() + r.info.Size()));
            if (serial != m_restoreSerial) {
                m_otherSerial = serial;
                r.result = static_cast<int>(cmcResult::OtherRadio);
            }
        };
        // The backup as it was read, not as an open repairs it, to the last byte of the
        // memory: a write sends only up to the end the image's blocks use, and what the radio
        // held beyond it would stay. The link byte is the radio's own, as every write sends it.
        hooks.prepare = [this](const indRadioSession::Identity&, cmcEeprom& image,
                               std::vector<int32_t>& ranges) {
            m_doc.PrepareCloneWrite(image, ranges);
            const uint8_t link = image.GetByte(indDocument::kLinkByte);
            image.Assign(m_stored);
            image.SetByte(indDocument::kLinkByte, link);
            ranges[1] = indDocument::kEepromLast;
        };
    }
    hooks.confirm = [this, changes](const cmcEeprom& radio, const cmcEeprom& expected) {
        std::vector<indCompare::Difference> list = Differences(radio, expected);
        const std::string text = ChangeQuestion(m_texts, list);
        const bool yes = m_questions.ConfirmChanges(text, list);
        if (changes)
            *changes = std::move(list);
        return yes;
    };
    return hooks;
}

bool indWriteJob::Start(indCloneMan& man, ICloneUi* ui, Completion done)
{
    if (man.IsBusy() || Busy())
        return false;
    m_changes.clear();
    const cmcResult checked = Check();
    if (checked != cmcResult::Ok) {
        indRadioSession::Outcome out;
        out.job = indRadioSession::Job::Write;
        out.result = checked;
        if (done)
            done(out);
        return true;
    }
    if (m_restore) {
        m_otherSerial.clear();
        if (const int code = m_doc.ReadStored(m_doc.Path(), m_stored); code != 0) {
            indRadioSession::Outcome out;
            out.job = indRadioSession::Job::Write;
            out.result = cmcFileResult(code);
            if (done)
                done(out);
            return true;
        }
    }
    // The last job's session may still be returning from its completion: it goes next time.
    m_lastSession = std::move(m_session);
    m_port = man.PortName();
    m_session = std::make_unique<indRadioSession>(man, ui);
    m_session->SetHooks(Hooks(&m_changes));
    m_session->SetOptions(Options());
    m_session->SetPassword(m_settings.password);
    return m_session->Write([this, done](const indRadioSession::Outcome& ended) {
        indRadioSession::Outcome out = ended;
        if (out.result == cmcResult::OtherRadio)
            out.message = OvlFormat(m_texts.GetLines("GI_Mess_Restore_OtherRadio"),
                                    {m_otherSerial, m_restoreSerial, m_restoreSerial});
        RecordRadio(out, m_changes);
        if (done)
            done(out);
    });
}

void indWriteJob::RecordRadio(const indRadioSession::Outcome& out,
                              const std::vector<indCompare::Difference>& changes,
                              const std::string& port) const
{
    // Each radio the write reached, by its serial number. One that never answered was not
    // programmed, and one the dealer stopped at a question was left as it was: neither has
    // anything to record.
    if (!out.radio.identified || out.result == cmcResult::Cancelled)
        return;
    using Phase = indRadioSession::Phase;
    const bool sent = out.written || out.phase == Phase::Writing || out.phase == Phase::Verifying ||
                      out.phase == Phase::Done;
    indProgrammingRecord::Entry e;
    e.time = m_now();
    e.port = port.empty() ? m_port : port;
    e.model = indInfoCells::ModelName(out.radio.info, out.radio.modelCode);
    e.serial = indDocument::SerialNumber(out.radio.info);
    indCloneInfo info;
    if (info.Parse(out.radio.info.data(), out.radio.info.size()))
        e.firmware = info.RevisionText();
    // The file as the record will find it later, whatever the folder the writer ran in.
    std::error_code ec;
    e.file = m_doc.Path();
    if (!e.file.empty())
        if (const std::filesystem::path full = std::filesystem::absolute(e.file, ec); !ec)
            e.file = full.lexically_normal().string();
    if (sent)
        e.sha256 = SentHash(out.sent, out.ranges);
    e.backup = out.backup;
    e.result = cmcExitCode(out.result);
    // Verified: the radio was read back and held what was sent.
    e.verified = out.Good() && m_settings.verify;
    // A failure in the words the dealer was shown, else the result's own.
    if (out.Good())
        e.words = m_texts.GetLine("GI_Record_Words", e.verified ? 0 : 1);
    else
        e.words = out.message.empty() ? m_texts.GetLine(cmcResultKey(out.result), 0) : out.message;
    e.source = m_source;
    const indProgrammingRecord record(m_recordPath.empty() ? indProgrammingRecord::DefaultPath()
                                                           : m_recordPath);
    std::string why;
    if (!record.Append(e, why))
        m_questions.NotRecorded(OvlFormat(m_texts.GetLines("GI_Mess_Record_NotWritten"),
                                          {e.serial, record.Path(), why}));
    if (m_record) {
        Record r;
        r.serialNumber = e.serial;
        r.backup = out.backup;
        r.changes = changes;
        r.result = out.result;
        r.source = m_source;
        r.port = e.port;
        m_record(r);
    }
}

std::string indWriteJob::SentHash(const cmcEeprom& sent, const std::vector<int32_t>& ranges)
{
    cmcSha256 hash;
    size_t bytes = 0;
    for (size_t k = 0; k + 1 < ranges.size() && ranges[k] <= ranges[k + 1]; k += 2) {
        const int32_t first = ranges[k];
        const int32_t last = std::min(ranges[k + 1], sent.GetSize() - 1);
        if (first < 0 || first > last)
            continue;
        hash.Add(sent.Data() + first, static_cast<size_t>(last - first + 1));
        bytes += static_cast<size_t>(last - first + 1);
    }
    return bytes ? hash.Hex() : std::string();
}

// ---- the change list ----

std::vector<indCompare::Difference> indWriteJob::Differences(const cmcEeprom& radio,
                                                             const cmcEeprom& ours) const
{
    cmcEeprom a, b;
    m_doc.UnpackedView(radio, a);
    m_doc.UnpackedView(ours, b);
    return indCompare::Everything(m_rules, m_texts, a, b,
                                  indDocument::ModelTypeName(m_doc.ModelType()));
}

std::vector<indCompare::Difference> indWriteJob::WriteChanges(
    const cmcEeprom& radio, const cmcEeprom& sent, const std::vector<int32_t>& ranges) const
{
    cmcEeprom expected;
    indRadioSession::Expected(radio, sent, ranges, expected);
    std::vector<indCompare::Difference> changes = Differences(radio, expected);
    ChangeQuestion(m_texts, changes);
    return changes;
}

std::string indWriteJob::ChangeQuestion(cmcGTex& texts,
                                        std::vector<indCompare::Difference>& changes)
{
    auto word = [&texts](int line) { return texts.GetLine("GI_AppInd_Write_Words", line); };
    auto isChannel = [](const indCompare::Difference& d) {
        return d.entry.rfind("GI_Sheet_Mch_", 0) == 0;
    };
    // A value that is blank or only underscores or dashes reads as a gap in the list.
    auto tidy = [&](std::string& v) {
        if (v.empty())
            v = word(3);
        else if (v.find_first_not_of('_') == std::string::npos ||
                 v.find_first_not_of('-') == std::string::npos)
            v = word(4);
    };
    std::vector<indCompare::Difference> out;
    std::vector<int32_t> channels;
    int settings = 0;
    for (size_t i = 0; i < changes.size(); ++i) {
        indCompare::Difference& d = changes[i];
        if (!isChannel(d)) {
            ++settings;
            tidy(d.valueA);
            tidy(d.valueB);
            out.push_back(std::move(d));
            continue;
        }
        // The rows of one channel stand together.
        size_t end = i;
        bool blankA = true, blankB = true;
        while (end < changes.size() && isChannel(changes[end]) && changes[end].index == d.index) {
            blankA = blankA && changes[end].valueA.empty();
            blankB = blankB && changes[end].valueB.empty();
            ++end;
        }
        channels.push_back(d.index);
        if (blankA != blankB) {
            // Coming into use, or leaving it: a row says so, and the values it brings or
            // takes follow, each against the gap on the other side.
            indCompare::Difference one = d;
            one.column = word(0);
            one.valueA = blankA ? word(1) : word(2);
            one.valueB = blankB ? word(1) : word(2);
            out.push_back(std::move(one));
        }
        for (size_t k = i; k < end; ++k) {
            if (changes[k].valueA.empty() && changes[k].valueB.empty())
                continue;
            tidy(changes[k].valueA);
            tidy(changes[k].valueB);
            out.push_back(std::move(changes[k]));
        }
        i = end - 1;
    }
    changes = std::move(out);
    const int nChannels = static_cast<int>(channels.size());
    if (nChannels == 0 && settings == 0)
        return texts.GetLines("GI_Mess_Write_NoChanges");
    auto count = [&texts](const char* key, int n) {
        return n == 1 ? texts.GetLine(key, 0) : OvlFormat(texts.GetLine(key, 1), {n});
    };
    const std::string ch = count("GI_Mess_Write_CountChannels", nChannels);
    const std::string set = count("GI_Mess_Write_CountSettings", settings);
    const std::string what =
        nChannels && settings
            ? OvlFormat(texts.GetLine("GI_Mess_Write_Changes", 0), {ch, set})
            : OvlFormat(texts.GetLine("GI_Mess_Write_Changes", 1), {nChannels ? ch : set});
    return what + "\n" + texts.GetLine("GI_Mess_Write_Changes", 2);
}

std::vector<std::string> indWriteJob::DifferenceLines(const indDocument& doc, indActiveCell& rules,
                                                      cmcGTex& texts, const cmcEeprom& sent,
                                                      const std::vector<int32_t>& ranges,
                                                      const cmcEeprom& back)
{
    // Named by setting where a sheet shows it, by address where none does.
    cmcEeprom expected;
    indRadioSession::Expected(back, sent, ranges, expected);
    cmcEeprom a, b;
    doc.UnpackedView(back, a);
    doc.UnpackedView(expected, b);
    const std::vector<indCompare::Difference> settings =
        indCompare::Everything(rules, texts, a, b, indDocument::ModelTypeName(doc.ModelType()));
    std::vector<std::string> lines;
    for (const indCompare::Difference& d : settings)
        lines.push_back(OvlFormat(texts.GetLine("GI_Mess_Write_VerifySetting", 0),
                                  {d.sheet, d.row, d.column, d.valueA, d.valueB}));
    if (settings.empty())
        for (const indRadioSession::Range& r :
             indRadioSession::Differences(sent, back, ranges, indDocument::kEepromLast))
            for (int32_t x = r.first; x <= r.last; ++x)
                lines.push_back(OvlFormat(
                    texts.GetLine("GI_Mess_Write_VerifyByte", 0),
                    {int(x), int(back.IsAddress(x) ? back.GetByte(x) : 0), int(sent.GetByte(x))}));
    return lines;
}
