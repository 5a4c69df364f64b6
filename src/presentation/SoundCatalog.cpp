/*
 * Turns the sound table's JSON into a list of playable sounds. ParseSoundTable filters the rows,
 * FromText joins each kept row with a deferred clip and its scene settings, and Shipped does this
 * once for the whole process and logs what went wrong. Faults in the data are gathered in a
 * problem list and do not stop the build; a bad row is dropped or its value repaired. Once the
 * shipped catalogue exists, a SoundThread makes its clips ahead of their first use.
 */
#include "presentation/SoundCatalog.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/SceneData.h"
#include "data/TableLoader.h"
#include "platform/engine/Assets.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"
#include "presentation/SoundRecipes.h"
#include "presentation/SoundType.h"

namespace wm {
namespace {

using json = nlohmann::json;

// The rows that read cleanly, in file order; the others are reported.
SoundTable ParseSoundTable(std::string_view file, std::string_view text, std::vector<std::string>& problems) {
    SoundTable table;
    JsonError error;
    const std::optional<json> parsed = ParseJson(text, error);
    if (!parsed) {
        problems.push_back(std::string(file) + ": malformed JSON at " + error.Describe());
        return table;
    }
    const json& doc = *parsed;
    if (!doc.is_object()) {
        problems.push_back(std::string(file) + ": not a JSON object with a \"dataArray\" of rows");
        return table;
    }
    if (const auto it = doc.find("SheetName"); it != doc.end() && it->is_string()) table.SheetName = *it;
    if (const auto it = doc.find("WorksheetName"); it != doc.end() && it->is_string()) table.WorksheetName = *it;
    const auto rows = doc.find("dataArray");
    // An asset saved without rows is an empty table.
    if (rows == doc.end() || rows->is_null()) return table;
    if (!rows->is_array()) {
        problems.push_back(ProblemLine(file, "", "", "dataArray", "expected an array of rows"));
        return table;
    }
    // Maps each accepted key to the file row that first used it. Rows that fail the reader or have
    // an empty key never enter, so they cannot make a later good row a duplicate.
    std::map<std::string, size_t> firstRow;
    for (size_t i = 0; i < rows->size(); ++i) {
        const json& value = (*rows)[i];
        const std::string label = "row " + std::to_string(i);
        if (!value.is_object()) {
            problems.push_back(ProblemLine(file, label, "", "", "expected a row object"));
            continue;
        }
        SoundTableData row;
        JsonRowReader reader(value, std::string(file), label, problems);
        row.Fields(reader);
        reader.CheckUnknownFields();
        if (!reader.Ok()) continue;
        if (row.key.empty()) {
            problems.push_back(ProblemLine(file, label, "", "key", "empty key"));
            continue;
        }
        const auto [first, inserted] = firstRow.try_emplace(row.key, i);
        if (!inserted) {
            problems.push_back(ProblemLine(file, label, row.key, "key",
                                           "duplicate key (first used at row " + std::to_string(first->second) + ")"));
            continue;
        }
        // Written as a negated range so that NaN, which fails every comparison, is caught too. A
        // volume of 1.5 becomes 1 and -0.2 becomes 0, while clamp hands NaN back unchanged and
        // needs the extra test.
        if (!(row.volume >= 0 && row.volume <= 1)) {
            problems.push_back(ProblemLine(file, label, row.key, "volume", "outside 0..1, clamped"));
            row.volume = std::clamp(row.volume, 0.0f, 1.0f);
            if (row.volume != row.volume) row.volume = 1;  // NaN
        }
        if (!SoundTypeFromName(row.key)) {
            problems.push_back(ProblemLine(file, label, row.key, "key", "not a sound the game asks for"));
        }
        // Both lists grow together, so rowIndex[i] gives the file position of dataArray[i]. If row
        // 1 of three is dropped, dataArray[1] came from row 2 and messages still name row 2.
        table.dataArray.push_back(std::move(row));
        table.rowIndex.push_back(static_cast<int>(i));
    }
    return table;
}

}  // namespace

SoundCatalog SoundCatalog::FromText(std::string_view tableFile, std::string_view tableText, const SceneData& settings,
                                    std::vector<std::string>& problems) {
    SoundCatalog catalog;
    catalog.soundTable = ParseSoundTable(tableFile, tableText, problems);
    for (size_t i = 0; i < catalog.soundTable.dataArray.size(); ++i) {
        const SoundTableData& row = catalog.soundTable.dataArray[i];
        SoundClip clip;
        if (SoundRecipes::Has(row.clipfilename)) {
            // The lambda owns a copy of the name, as it may run long after this row reference is
            // gone.
            clip = SoundClip::Deferred([name = row.clipfilename] { return SoundRecipes::Clip(name); });
        } else {
            problems.push_back(ProblemLine(tableFile, catalog.soundTable.rowIndex[i], row.key, "clipfilename",
                                           "no sound is made under \"" + row.clipfilename + "\""));
        }
        Sound sound(row.key, row.description, std::move(clip), row.volume, row.loop,
                    settings.Float(row.key, "pitch", 1.0f));
        sound.isDelay = settings.Bool(row.key, "isDelay", false);
        // The sources accept 0.05..4; outside that a designer has mistyped.
        if (!(sound.pitch >= 0.05f && sound.pitch <= 4.0f)) {
            // Pitch comes from the settings, so this message names their file and not the table's.
            problems.push_back(settings.FileName() + ": " + row.key + ": field pitch: outside 0.05..4, using 1");
            sound.pitch = 1;
        }
        catalog.sounds.push_back(std::move(sound));
    }
    return catalog;
}

namespace {

// Synthesises the catalogue's clips one after another off the main thread: music first,
// as the menu starts it, then the effects. Stops between clips when the process ends.
class SoundThread {
public:
    explicit SoundThread(const std::vector<Sound>& sounds) {
        // The loop flag stands for music here, so a looping effect is also made in this first
        // group.
        for (const Sound& s : sounds)
            if (s.loop) m_clips.push_back(s.clip);
        for (const Sound& s : sounds)
            if (!s.loop) m_clips.push_back(s.clip);
        // Started last, once m_clips is complete, because the thread reads that list without a
        // lock.
        m_thread = std::thread([this] {
            for (const SoundClip& clip : m_clips) {
                if (m_stop) return;
                clip.Get();
            }
        });
    }
    ~SoundThread() {
        // The flag is tested between clips, so the join waits for at most the clip in progress.
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

private:
    std::vector<SoundClip> m_clips;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace

void SoundCatalog::CheckTable(std::vector<std::string>& problems) {
    const std::optional<std::string> text = Assets::ReadText(kTableFile);
    if (!text) {
        problems.push_back(std::string(kTableFile) + ": missing or unreadable; the game would play no sound");
        return;
    }
    ParseSoundTable(kTableFile, *text, problems);
}

const SoundCatalog& SoundCatalog::Shipped() {
    // Runs once, even if several threads ask at the same time. A missing table leaves an empty
    // catalogue for the rest of the process, as the read is not tried again.
    static const SoundCatalog catalog = [] {
        std::vector<std::string> problems;
        const std::optional<std::string> text = Assets::ReadText(kTableFile);
        SoundCatalog built;
        if (!text) {
            problems.push_back(std::string(kTableFile) + ": missing or unreadable; the game plays no sound");
        } else {
            built = FromText(kTableFile, *text, SceneData::Get(kSettingsName), problems);
        }
        for (const std::string& p : problems) Log::Error(p);
        return built;
    }();
    // Constructed after the catalogue and therefore destroyed before it, which joins the thread
    // while the catalogue still exists.
    static const SoundThread thread(catalog.SoundArr());
    return catalog;
}

}  // namespace wm
