/*
 * Checks two kinds of menu control: a dialog that asks a question and reports the answer through a
 * callback, and a button that opens a link. Callback results land in local variables and opened
 * links in a list, so a test can count how often a click had an effect. The dialog tests also
 * click after closing, to show that a closed question keeps no listener.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/ConfirmDialog.h"
#include "gui/MenuButtons.h"
#include "platform/core/GameObject.h"
#include "platform/system/SystemInfo.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace App::GUI {
namespace {

class ConfirmDialogTest : public Engine::EngineTest {
protected:
    ConfirmDialogTest() {
        dialog = Engine::GameObject::Create("Dialog")->AddComponent<ConfirmDialog>();
        dialog->buttonAccept = Engine::GameObject::Create("Yes", &dialog->Transform())->AddComponent<Engine::Button>();
        dialog->buttonClose = Engine::GameObject::Create("No", &dialog->Transform())->AddComponent<Engine::Button>();
        dialog->textDescription =
            Engine::GameObject::Create("Text", &dialog->Transform())->AddComponent<Engine::Label>();
        // Hidden at first, so that only Show can account for the dialog being visible later.
        dialog->SetActive(false);
    }

    ConfirmDialog* dialog = nullptr;
};

// Each answer reaches the callback while the dialog still shows, then closes it and leaves the buttons
// without listeners, so a later click answers nothing.
TEST_F(ConfirmDialogTest, AnswersOnceWhileShowingThenClosesWithoutListeners) {
    // Both passes use the same dialog, so the second also shows that Show attaches listeners again
    // after the first answer removed them.
    for (bool accept : {true, false}) {
        std::vector<ConfirmDialog::Result> answers;
        bool shownDuringAnswer = false;
        dialog->Show("Leave the game?", [&](ConfirmDialog::Result result) {
            answers.push_back(result);
            shownDuringAnswer = dialog->GameObject().ActiveSelf();
        });
        EXPECT_TRUE(dialog->GameObject().ActiveSelf());
        EXPECT_EQ(dialog->textDescription->Text(), "Leave the game?");
        Engine::Button& pressed = accept ? *dialog->buttonAccept : *dialog->buttonClose;
        pressed.Click();
        EXPECT_EQ(answers, std::vector{accept ? ConfirmDialog::Result::Accept : ConfirmDialog::Result::Cancel});
        EXPECT_TRUE(shownDuringAnswer);
        EXPECT_FALSE(dialog->GameObject().ActiveSelf());
        // Activated by hand and not through Show, which would attach new listeners. A second
        // answer could then come only from a listener left over from the closed question.
        dialog->SetActive(true);
        pressed.Click();
        EXPECT_EQ(answers.size(), 1u) << "a closed question is not answered again";
    }
}

TEST_F(ConfirmDialogTest, CloseHidesWithoutAnswering) {
    int answers = 0;
    dialog->Show("Buy?", [&](ConfirmDialog::Result) { ++answers; });
    dialog->Close();
    EXPECT_FALSE(dialog->GameObject().ActiveSelf());
    // Makes the button clickable again without asking a new question, so a callback that Close
    // left attached would be counted.
    dialog->SetActive(true);
    dialog->buttonAccept->Click();
    EXPECT_EQ(answers, 0);
}

class RateButtonTest : public Engine::EngineTest {
protected:
    RateButtonTest() {
        Engine::SystemInfo::SetApplicationIdentifier("city.ruvor.game");
        // Replaces the real opener, so clicks are recorded instead of leaving the test.
        Engine::SystemInfo::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }

    std::vector<std::string> opened;
};

TEST_F(RateButtonTest, RatingAppendsThisGamesIdentifierEachClickAndTheLinkStaysAsSet) {
    auto* button = Engine::GameObject::Create("Rate")->AddComponent<RateorMoreGameButton>();
    button->rateOn = true;
    button->OnClick();
    // The second click must give the same link. If the identifier were appended to the stored link
    // itself, it would appear twice here.
    button->OnClick();
    // With rating off the link is opened exactly as set, without the identifier.
    button->rateOn = false;
    button->googlePlay = "https://example.org/more-games";
    button->OnClick();
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=city.ruvor.game",
                                                "market://details?id=city.ruvor.game",
                                                "https://example.org/more-games"}));
}

}  // namespace
}  // namespace App::GUI
