#pragma once
#include <ctime>
#include <string>
#include <vector>

class cmcEeprom;

// Automatic backups: every image read from a radio (and the radio's contents before a
// write) is kept as a clone file in the user's data folder, named by model, the radio's
// serial number and the time ("Lmr_1234120000123_2026-12-13_22-45-15.qcl"), so a customer's
// programming is never lost and a dealer finds a radio's backups by its serial number.
// Backups of earlier versions, named by time and model only, are still listed. The newest
// kMaxBackups are kept.
class indBackups {
public:
    static constexpr size_t kMaxBackups = 200;

    // $XDG_DATA_HOME/Tavo/Quorvex/backups, else ~/.local/share/Tavo/Quorvex/backups.
    static std::string DefaultFolder();

    explicit indBackups(std::string folder = DefaultFolder()) : m_folder(std::move(folder)) {}
    const std::string& Folder() const { return m_folder; }

    // "Lmr_1234120000123_2026-12-10_18-04-05.qcl" ("Lmr_2026-12-10_18-04-05.qcl" when the
    // serial number is not known); a name taken already gets "-2", "-3", ...
    std::string NameFor(std::time_t when, const std::string& model,
                        const std::string& serial = {}) const;
    // Writes the EEPROM area of a packed image as a clone file (the folder is created) and
    // removes the oldest backups beyond kMaxBackups. The path written, or empty on failure.
    std::string Save(cmcEeprom& image, const std::string& model, const std::string& comment,
                     std::time_t when, const std::string& serial = {});
    // The backups in the folder, oldest first (both namings).
    std::vector<std::string> List() const;
    // The backups of the radio with this serial number, oldest first.
    std::vector<std::string> ListFor(const std::string& serial) const;
    // The serial number a backup's name carries ("" for none or an old name), and the time
    // part "YYYY-MM-DD_hh-mm-ss" of either naming ("" when the name has none).
    static std::string SerialOf(const std::string& name);
    static std::string TimeOf(const std::string& name);

private:
    void Prune() const;
    std::string m_folder;
};
