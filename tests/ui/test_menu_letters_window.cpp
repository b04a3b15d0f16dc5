// The access letters of the menus as the real window holds them: Alt and a
// letter reach every item, so no two items of one menu may share a letter.
#include <windows.h>

#include <cctype>
#include <map>
#include <string>

#include "window_test_support.h"

#include "ui/resource.h"
#include "ui/window_state.h"

namespace {

class MenuLetters : public MainWindowTest {};

// The letter after the single '&' of text ("&&" is an ampersand), 0 for none;
// more than one marks the text as faulty with '?'.
char AccessLetter(const std::string& text) {
    char letter = 0;
    for (size_t i = 0; i + 1 < text.size(); i++) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            i++;
            continue;
        }
        if (letter) return '?';
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return letter;
}

// Checks one menu and, below it, its popups; name says where it is.
void CheckLetters(HMENU menu, const std::string& name) {
    std::map<char, std::string> owners;
    const int count = GetMenuItemCount(menu);
    ASSERT_GT(count, 0) << name;
    for (int position = 0; position < count; position++) {
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
        ASSERT_TRUE(GetMenuItemInfoA(menu, position, TRUE, &info));
        if (info.fType & MFT_SEPARATOR) continue;
        char text[80] = "";
        GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
        const char letter = AccessLetter(text);
        EXPECT_NE(letter, 0) << name << ": \"" << text << "\" has no letter";
        EXPECT_NE(letter, '?') << name << ": \"" << text << "\" has more than one letter";
        if (letter && letter != '?') {
            const auto [owner, fresh] = owners.emplace(letter, text);
            EXPECT_TRUE(fresh) << name << ": \"" << text << "\" and \"" << owner->second << "\" share the letter "
                               << letter;
        }
        if (info.hSubMenu) CheckLetters(info.hSubMenu, name + " > " + text);
    }
}

}  // namespace

TEST_F(MenuLetters, EveryItemOfTheMenuBarHasALetterOfItsOwn) { CheckLetters(GetMenu(window), "menu bar"); }

TEST_F(MenuLetters, TheSetUpBarsItemsHaveLettersOfTheirOwn) {
    SendMessageA(window, WM_COMMAND, IDM_SETUP, 0);
    ASSERT_EQ(setupMode, 1);
    CheckLetters(GetMenu(window), "set-up bar");
    SendMessageA(window, WM_COMMAND, IDM_CANCEL_SETUP, 0);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(setupMode, 0);
}
