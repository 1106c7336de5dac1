#include "mware/board_templates.h"

#include <memory>

#include "Utils/stringutils.h"
#include "mware/cad_kinds.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace mware {

namespace {

// The five boards of every document.
constexpr std::size_t kBoardCount = 5;

// Board kinds of the templates besides the named ones.
constexpr TCadBoardType kOutwardFormBoard = 3;

// The special boards that take a tool table of the conditions, with the conversion format
// block each takes.
struct ConditionTable {
    TCadBoardType board;
    std::vector<cutils::TAperture> TMWConditions::*apertures;
    std::size_t format;
};
const ConditionTable kConditionTables[] = {
    {tbDrill, &TMWConditions::HoleApertures, 1},
    {tbProcsCont, &TMWConditions::OutlineApertures, 2},
    {kOutwardFormBoard, &TMWConditions::OutwardFormApertures, 4},
};

} // namespace

void ParseBoardEntry(const std::string& entry, std::vector<TBoardInfo>& boards) {
    std::vector<std::string> pieces;
    cutils::SplitText(entry, ",", pieces);
    if (pieces.empty() || pieces.size() % 3 != 0)
        return;
    TBoardInfo board;
    board.Number = StrToIntDef(pieces[0], 0);
    board.Name = pieces[1];
    const int count = StrToIntDef(pieces[2], 0);
    for (int k = 0; k < count; ++k) {
        const std::size_t first = 3 + 3 * static_cast<std::size_t>(k);
        if (first + 2 >= pieces.size())
            break; // the pieces of this layer are not all there
        board.Layers.push_back(
            {StrToIntDef(pieces[first], 0), pieces[first + 1], StrToIntDef(pieces[first + 2], 0)});
    }
    boards.push_back(std::move(board));
}

bool ReadLayerSections(const std::string& system_file,
                       const std::vector<cutils::TAperture>& startup_apertures,
                       const std::vector<std::int32_t>& palette,
                       const std::array<int, 10>& default_layer_colors,
                       std::vector<TCadFolder>& folders) {
    std::unique_ptr<TMemIniFile> ini;
    try {
        ini = std::make_unique<TMemIniFile>(system_file);
    } catch (const Exception&) {
        return false;
    }
    const int count = StrToIntDef(ini->ReadString("LayerSection", "NameCount", ""), 0);
    if (count <= 0)
        return false;
    std::vector<TBoardInfo> boards;
    for (int i = 0; i < count && boards.size() <= kBoardCount; ++i)
        ParseBoardEntry(ini->ReadString("LayerSection", "Name" + std::to_string(i), ""), boards);
    if (boards.size() != kBoardCount)
        return false;

    for (std::size_t j = 0; j < kBoardCount; ++j) {
        TCadFolder folder(boards[j].Number, boards[j].Name);
        // The first board takes the artwork apertures; the condition set's tables and the
        // conversion format blocks of the other positions join when the conditions are
        // loaded. The fifth board has one circle aperture of size 0.
        if (j == 0) {
            folder.apertures = startup_apertures;
        } else if (j == 4) {
            cutils::TAperture aperture;
            aperture.number = 0;
            aperture.kind = cutils::apCircle;
            folder.apertures.push_back(aperture);
        }
        for (const TLayerInfo& info : boards[j].Layers) {
            TCadLayer layer(info.Number, info.Name);
            // Colour numbers name a default layer colour slot, which names a palette entry;
            // numbers outside either table give black.
            std::int32_t colour = 0;
            if (info.Color >= 0 && info.Color < 10) {
                const int index = default_layer_colors[static_cast<std::size_t>(info.Color)];
                if (index >= 0 && index < static_cast<int>(palette.size()))
                    colour = palette[static_cast<std::size_t>(index)];
            }
            layer.color1 = layer.color2 = layer.color3 = colour;
            folder.layers.push_back(std::move(layer));
        }
        folders.push_back(std::move(folder));
    }
    return true;
}

void GiveTemplatesConditionTables(std::vector<TCadFolder>& templates,
                                  const std::vector<cutils::TAperture>& artwork_table,
                                  const TMWConditions& conditions, const TTransCondition& formats) {
    for (TCadFolder& folder : templates) {
        if (folder.id == tbSystem) {
            folder.apertures = artwork_table;
            folder.gerber = formats.Params[0];
        }
        for (const ConditionTable& table : kConditionTables)
            if (folder.id == table.board) {
                folder.apertures = conditions.*table.apertures;
                folder.gerber = formats.Params[table.format];
            }
    }
}

} // namespace mware
