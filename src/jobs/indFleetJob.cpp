/*
 * Runs one image onto several radios by building on the write job: Start checks the file once,
 * refuses a busy fleet, an empty port list or two ports on one device, asks one fleet
 * confirmation, then hands the fleet writer the document's identity and read-back checks, its
 * clone-write preparation and, when backups are on, a backup hook. m_changes holds one change list
 * per port, filled by the backup hook and read back when each radio's outcome is recorded through
 * the write job.
 */
#include "jobs/indFleetJob.h"

#include "jobs/indWriteJob.h"
#include "model/indDocument.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"

indFleetJob::indFleetJob(indWriteJob& write, ICloneUi* ui)
    : m_write(write), m_fleet(std::make_unique<indFleetWrite>(ui))
{
}

indFleetJob::~indFleetJob() = default;

std::string indFleetJob::ConfirmText(const std::vector<indFleetWrite::Port>& ports,
                                     const std::string& fileName) const
{
    cmcGTex& texts = m_write.Texts();
    std::string text = OvlFormat(texts.GetLine("GI_Mess_Fleet_Confirm", 0),
                                 {fileName, static_cast<int>(ports.size())});
    for (const indFleetWrite::Port& p : ports)
        text += "\n" + OvlFormat(texts.GetLine("GI_Mess_Fleet_Confirm", 1), {p.name});
    text += "\n" + texts.GetLine("GI_Mess_Fleet_Confirm", m_write.GetSettings().backup ? 2 : 3);
    return text;
}

cmcResult indFleetJob::Start(const std::vector<indFleetWrite::Port>& ports,
                             const std::string& fileName, indFleetWrite::Progress progress)
{
    if (m_fleet->Running())
        return cmcResult::NotStarted;
    if (ports.empty() || indFleetWrite::FindSamePort(ports).Found())
        return cmcResult::Usage;
    // The file is checked once, before any port opens.
    if (const cmcResult checked = m_write.Check(); checked != cmcResult::Ok)
        return checked;
    // Set before any radio starts, so every radio this fleet records carries the fleet as its
    // source.
    m_write.SetSource("fleet");
    const indWriteJob::Settings& settings = m_write.GetSettings();
    // One confirmation for the whole fleet, naming the file and every radio.
    if (settings.cautions && !m_write.Questions().ConfirmFleet(ConfirmText(ports, fileName)))
        return cmcResult::Cancelled;

    indDocument& doc = m_write.Doc();
    m_fleet->SetVerify(settings.verify);
    m_fleet->SetPassword(settings.password);
    m_fleet->SetImageSize(indDocument::kImageSize);
    // The document's own checks: the radio's identity and the read-back's.
    m_fleet->SetChecks(
        [&doc](dst_CDrv_Result* r, indFleetWrite::Radio& radio) {
            // The radio's model, read end and password wish are taken only when the identification
            // check left result at 0.
            doc.IdentificationCheck(*r);
            if (r->result != 0)
                return;
            radio.model = doc.RadioModelCode();
            radio.readEnd = doc.ReadEnd();
            radio.wantsPassword = doc.PasswordWanted(true);
        },
        [&doc](dst_CDrv_Result* r) { doc.ReadCheck(*r); });
    // Each radio gets the image as a clone write sends it to that radio: repaired and
    // packed, the document untouched.
    m_fleet->SetPrepare([&doc](cmcEeprom& image, std::vector<int32_t>& ranges) {
        doc.PrepareCloneWrite(image, ranges);
    });
    // One empty change list per port, sized before the radios start so the backup hook and the
    // outcome callback can index by port.
    m_changes.assign(ports.size(), {});
    if (settings.backup)
        m_fleet->SetBackup([this, &doc](int index, const indRadioSession::Identity& radio,
                                        const cmcEeprom& received) {
            // The list compares what the radio held (received) with the image it is about to get,
            // prepared the same way the write prepares it.
            const std::string path = m_write.KeepBackup(radio, received);
            // What this radio will change, kept with its backup.
            cmcEeprom image;
            std::vector<int32_t> ranges;
            doc.PrepareCloneWrite(image, ranges);
            m_changes[static_cast<size_t>(index)] = m_write.WriteChanges(received, image, ranges);
            return path;
        });
    else
        m_fleet->SetBackup(nullptr);
    const auto each = [this, progress](int index) {
        if (index >= 0) {
            const indFleetWrite::Outcome& o = m_fleet->Outcomes()[static_cast<size_t>(index)];
            indRadioSession::Outcome out;
            out.job = indRadioSession::Job::Write;
            out.result = o.result;
            out.phase = o.phase;
            // A failed verify still counts as written, since the bytes were sent even though the
            // read-back differed.
            out.written = o.result == cmcResult::Ok || o.result == cmcResult::VerifyFailed;
            out.message = o.message;
            out.backup = o.backup;
            out.radio.identified = o.model != 0;
            out.radio.modelCode = o.model;
            out.radio.info = o.info;
            out.sent = o.sent;
            out.ranges = o.ranges;
            m_write.RecordRadio(out, m_changes[static_cast<size_t>(index)],
                                m_fleet->Ports()[static_cast<size_t>(index)].name);
        }
        // Progress is passed on for every index, including a negative one, for which nothing is
        // recorded.
        if (progress)
            progress(index);
    };
    if (!m_fleet->Start(ports, each))
        return cmcResult::NotStarted;
    return cmcResult::Ok;
}
