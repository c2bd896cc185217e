/*
 * Builds the controls screen as a table of text: one row per action, one column per device. Rows
 * collects the text from the desktop bindings, the action map and the menu input module, with Cell
 * joining the names for one device. BuildLayout then draws the frame and one line per row. The
 * text is fixed when the layout is built, so a later change of bindings does not reach a table
 * already drawn.
 */
#include "game/screens/controls_panel.h"

#include <algorithm>
#include <memory>

#include "game/flow/services/session_port.h"
#include "game/flow/services/sound_manager.h"
#include "game/player/desktop_bindings.h"
#include "game/player/movement_actions.h"
#include "game/screens/layout_kit.h"
#include "platform/canvas/button.h"
#include "platform/input/input_control.h"
#include "platform/input/ui_input_module.h"

namespace game {
namespace {

using platform::InputControl::DisplayName;

// The controls of one device ("Keyboard", "Mouse", "Gamepad") among `paths`, then `more`.
std::string Cell(const std::vector<std::string_view>& paths, std::string_view device,
                 std::vector<std::string> more = {}) {
    // Names passed in `more` stand first in the cell, and those found in `paths` follow. A name
    // that is empty or already listed is skipped, so two paths with the same display name appear
    // once.
    std::vector<std::string> names = std::move(more);
    // The closing bracket is part of the match, so a device whose name merely begins the same way
    // is not taken.
    const std::string prefix = "<" + std::string(device) + ">";
    for (std::string_view p : paths)
        if (p.starts_with(prefix))
            if (std::string n = DisplayName(p);
                !n.empty() && std::find(names.begin(), names.end(), n) == names.end())
                names.push_back(std::move(n));
    std::string out;
    // The separator goes in front of each name but the first, so "W" and "S" become "W, S", and an
    // empty list gives an empty cell.
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

std::vector<ControlsPanel::Row> ControlsPanel::Rows() {
    // The session's map when there is one; the same document otherwise (a screen opened on its
    // own).
    std::shared_ptr<MovementActions> actions;
    if (SessionPort* gc = SessionPort::Current()) actions = gc->MovementActionMap();
    if (!actions) actions = std::make_shared<MovementActions>();
    std::vector<Row> rows;
    for (const DesktopBinding& b : DesktopBindings()) {
        // A binding may name no action, or one the map does not have. The pointer is then null and
        // the row shows just the binding's own controls.
        const platform::InputAction* action =
            b.action.empty() ? nullptr : actions->FindAction(b.action);
        auto of = [&](std::string_view device) {
            return action ? platform::InputControl::BindingNames(*action, device)
                          : std::vector<std::string>{};
        };
        rows.push_back({std::string(b.label), Cell(b.controls, "Keyboard", of("Keyboard")),
                        Cell(b.controls, "Mouse", of("Mouse")),
                        Cell(b.controls, "Gamepad", of("Gamepad"))});
    }
    // The menus: the four directions of each device read as one control, as in the game map.
    using Command = platform::UiInputModule::Command;
    struct MenuRow {
        const char* label;
        std::vector<Command> commands;
    };
    const MenuRow menus[] = {
        {"Menus: choose",
         {Command::Up, Command::Down, Command::Left, Command::Right, Command::Next}},
        {"Menus: press", {Command::Submit}},
        {"Menus: back", {Command::Cancel}}};
    // Indexed by the command's numeric value, so the order here has to follow Up, Down, Left,
    // Right in the Command enum, starting at zero.
    static constexpr const char* kParts[] = {"up", "down", "left", "right"};
    for (const MenuRow& m : menus) {
        Row row{m.label, {}, {}, {}};
        // The mouse cell is left empty for menu rows; the same steps fill the other two.
        for (std::string* cell : {&row.keyboard, &row.pad}) {
            const std::string prefix = cell == &row.keyboard ? "<Keyboard>" : "<Gamepad>";
            // A direction's controls group by what they belong to (the arrows, the d-pad, a
            // stick), and each group reads as one control.
            struct Group {
                std::string head;
                std::vector<std::string> parts, paths;
            };
            std::vector<Group> groups;
            for (const auto& b : platform::UiInputModule::Bindings()) {
                if (!b.path.starts_with(prefix) ||
                    std::find(m.commands.begin(), m.commands.end(), b.command) == m.commands.end())
                    continue;
                // Relies on the four directions standing first in the enum; Next and the later
                // commands count as single controls.
                const bool direction = b.command <= Command::Right;
                // A direction drops its last path part, so "<Gamepad>/dpad/up" and
                // "<Gamepad>/dpad/down" share the head "<Gamepad>/dpad" and fall into one group.
                // Other commands keep the whole path and so group just with an identical one.
                const std::string head(direction ? b.path.substr(0, b.path.rfind('/')) : b.path);
                auto g = std::find_if(groups.begin(), groups.end(),
                                      [&](const Group& x) { return x.head == head; });
                // Inserting can move the vector's contents, so the iterator is taken anew from the
                // insert. New groups go at the end, which keeps the order of the bindings.
                if (g == groups.end()) g = groups.insert(groups.end(), Group{head, {}, {}});
                // An empty part is stored for a control that is no direction, so parts and paths
                // stay equal in length and index.
                g->parts.emplace_back(direction ? kParts[int(b.command)] : "");
                g->paths.emplace_back(b.path);
            }
            std::vector<std::string> names;
            for (const Group& g : groups) {
                // A group of several paths gets one combined name, while a single path is named
                // like an ordinary control. A group is created together with its first path, so
                // front() has something to return.
                std::string n = g.paths.size() > 1
                                    ? platform::InputControl::CompositeDisplayName(g.parts, g.paths)
                                    : DisplayName(g.paths.front());
                if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end())
                    names.push_back(std::move(n));
            }
            for (const std::string& n : names) *cell += (cell->empty() ? "" : ", ") + n;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void ControlsPanel::Close() {
    PlaySound(MusicSoundType::button_close);
    Hide();
}

void ControlsPanel::BuildLayout() {
    using namespace layout;
    platform::Transform* p = transform();
    Paint(Stretch("Backdrop", p), {0.05f, 0.06f, 0.08f, 1.f}, platform::Sprite{});
    platform::RectTransform* back = Rect("BackBtn", p, {0.f, 1.f}, {110.f, -100.f}, {140.f, 120.f});
    Paint(back, kGrey, platform::Sprite::RoundedRect(26.f));
    auto* b = back->gameObject()->AddComponent<platform::Button>();
    b->onClick.AddListener(Call(this, &ControlsPanel::Close));
    b->cancel = true;
    b->focusPriority = 1;
    Paint(Rect("Icon", back->transform(), glm::vec2(0.5f), glm::vec2(0.f), {66.f, 66.f}), kText,
          platform::Sprite::Icon("arrow_left"), false);
    Write(Rect("Title", p, {0.5f, 1.f}, {0.f, -100.f}, {1000.f, 120.f}), "CONTROLS", 90.f,
          platform::TextAnchor::MiddleCenter, kAccent);

    // Columns (left edge from the centre, width): what it does, then each device. The rows'
    // 1400 units fit the 1440 of a 4:3 screen.
    struct Column {
        const char* title;
        float x, width;
    };
    // Neighbouring columns are 10 units apart: the first runs from -670 to -300 and the next
    // starts at -290. The last ends at 690, within the row band's edge at 700. A changed width
    // means moving the columns after it.
    const Column columns[] = {{"", -670.f, 370.f},
                              {"KEYBOARD", -290.f, 390.f},
                              {"MOUSE", 110.f, 280.f},
                              {"GAME PAD", 400.f, 290.f}};
    const std::vector<Row> rows = Rows();
    constexpr float kTop = -200.f, kRow = 44.f;
    platform::RectTransform* table = Rect("Table", p, {0.5f, 1.f}, {0.f, 0.f}, {1440.f, 0.f});
    // Columns are given by their left edge but placed by their centre, hence the added half width:
    // the first sits at -670 + 185 = -485.
    for (const Column& c : columns)
        Write(Rect(std::string("Head") + c.title, table->transform(), {0.5f, 1.f},
                   {c.x + c.width * 0.5f, kTop}, {c.width, 50.f}),
              c.title, 34.f, platform::TextAnchor::MiddleLeft, kTextDim);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows step down from the heading: row 0 lies at -260, row 1 at -304. The band is 4 units
        // lower than the step, which leaves a thin gap between rows.
        const float y = kTop - 60.f - kRow * float(i);
        platform::RectTransform* band = Rect("Row" + std::to_string(i), table->transform(),
                                             {0.5f, 1.f}, {0.f, y}, {1400.f, kRow - 4.f});
        // Even rows get a faint white tint and odd rows a fully transparent one, to help the eye
        // along a line.
        Paint(band, i % 2 ? glm::vec4(0.f) : glm::vec4(1.f, 1.f, 1.f, 0.05f),
              platform::Sprite::RoundedRect(10.f), false);
        // Has to stay in the order of `columns`, because one index picks both the text and its
        // place.
        const std::string* cells[] = {&rows[i].label, &rows[i].keyboard, &rows[i].mouse,
                                      &rows[i].pad};
        for (int k = 0; k < 4; ++k)
            Write(Rect("Cell" + std::to_string(k), table->transform(), {0.5f, 1.f},
                       {columns[k].x + columns[k].width * 0.5f, y}, {columns[k].width, kRow}),
                  *cells[k], 30.f, platform::TextAnchor::MiddleLeft, k == 0 ? kText : kTextDim,
                  k == 0);
    }
}

}  // namespace game
