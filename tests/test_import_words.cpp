// Word lists brought in through the material choice: the preview, the title, what is written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <filesystem>
#include <fstream>

#include "keyboard/Fkeybord.h"
#include "keyboard/GlyphGrid.h"
#include "platform/FileDialogs.h"
#include "platform/Modal.h"
#include "platform/Widgets.h"
#include "support/TestFolder.h"
#include "trainer/Fimport.h"
#include "trainer/Fskyzi.h"
#include "vocabulary/Tango.h"
#include "vocabulary/WordsTsv.h"

namespace zelpa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A spreadsheet's CSV: a header, two words (one quoted with a comma), a line with no Japanese.
constexpr char kCsv[] =
    "韓国語,日本語\r\n"
    "사과,りんご\r\n"
    "\"안녕하세요\",\"こんにちは、おはよう\"\r\n"
    "배,\r\n";

// The constructor writes the CSV and moves it into a subfolder, so the list comes from outside the
// program folder. The members are initialised in declaration order: folder comes before the
// open-file answer that captures it, and keyboard before select.
class ImportWords : public ::testing::Test {
  protected:
    ImportWords() {
        // Binary mode keeps the CRLF line ends as written.
        std::ofstream(folder / "list.csv", std::ios::binary) << kCsv;
        std::filesystem::create_directory(folder / "elsewhere");
        std::filesystem::rename(folder / "list.csv", folder / "elsewhere/list.csv");
    }

    // Chooses in the material choice: `onPreview` works the preview, `afterImport` the choice
    // once the import has returned to it (when it is still open).
    int Choose(const std::function<void()>& onPreview) {
        // When the material choice is shown, the driver clicks import and cancels the choice if
        // the import left no result. Any other dialog is taken to be the preview. The dialog's
        // result is returned to the code that showed it.
        const platform::TModalDriverScope driver([&](QDialog& shown) {
            if (&shown == &select) {
                select.btImport->click();
                if (select.result() == platform::mrNone)
                    select.btCancel->click();
            } else {
                preview = dynamic_cast<TfrmImportWords*>(&shown);
                onPreview();
            }
            return shown.result();
        });
        // Resets the choice's result, so the check after the import click sees only what the
        // import set.
        select.setResult(platform::mrNone);
        return select.Choose({});
    }

    // Lists only .ktg files directly in the program folder, not in its subfolders.
    std::vector<std::string> Materials() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().extension() == ".ktg")
                names.push_back(entry.path().filename().string());
        return names;
    }

    TTestProgramFolder folder;
    // Every open-file prompt is answered with the moved CSV.
    platform::TOpenFileAnswerScope open{[this](const QString&) {
        return std::optional(QString::fromStdString((folder / "elsewhere/list.csv").string()));
    }};
    platform::TMessageBoxRecorder messages;
    TfrmKeyboard keyboard{"sorvel.dat"};
    TfrmSelectKyozai select{keyboard};
    TfrmImportWords* preview = nullptr;
};

TEST_F(ImportWords, PreviewShowsTheWordsAndBadLinesThenOkMakesTheMaterialAndChoosesIt) {
    const int result = Choose([&] {
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->tbWords->rowCount(), 2);
        EXPECT_EQ(preview->tbWords->item(1, 1)->text(), QStringLiteral("こんにちは、おはよう"));
        // The Korean is a picture drawn from the glyph sheets, named by its text.
        const auto* korean = dynamic_cast<platform::TImage*>(preview->tbWords->cellWidget(1, 0));
        ASSERT_NE(korean, nullptr);
        EXPECT_EQ(korean->accessibleName(), QStringLiteral("안녕하세요"));
        EXPECT_EQ(korean->Picture().width(), 5 * glyphgrid::kCellWidth) << "a cell a syllable";
        ASSERT_EQ(preview->lbxProblems->count(), 1);
        EXPECT_EQ(preview->lbxProblems->item(0)->text(), QStringLiteral("4 行目: 日本語が空です"));
        EXPECT_EQ(preview->edTitle->text(), QStringLiteral("list"));
        EXPECT_TRUE(Materials().empty()) << "nothing is written before OK";
        preview->btOk->click();
    });
    EXPECT_EQ(result, platform::mrOk);
    // The material is written into the program folder under the title plus ".ktg". It must load
    // back complete with its title and both words.
    EXPECT_EQ(select.ImportedPath(), folder.Path() + "list.ktg");
    TTangoList material;
    ASSERT_EQ(material.LoadFromFile(select.ImportedPath()), TReadOutcome::Complete);
    EXPECT_EQ(material.Title, "list");
    ASSERT_EQ(material.Count(), 2);
    EXPECT_EQ(WordToTsvLine(*material.Objects(0)), "사과\tりんご\t\t");
    EXPECT_TRUE(messages.messages.empty());
}

// Cancel gives mrCancel, writes no .ktg and leaves the imported path empty.
TEST_F(ImportWords, CancelWritesNothing) {
    EXPECT_EQ(Choose([&] { preview->btCancel->click(); }), platform::mrCancel);
    EXPECT_TRUE(Materials().empty());
    EXPECT_EQ(select.ImportedPath(), "");
}

// Each refused title leaves the preview open (mrNone) and adds one message, giving four in all.
// Message 0 belongs to the empty title and message 2 to "taken". The fifth title is then accepted.
TEST_F(ImportWords, ATitleThatCannotBeAMaterialIsRefusedAndTheDialogStays) {
    std::ofstream(folder / "taken.ktg") << "someone's material";
    const int result = Choose([&] {
        for (const char* title : {"", "a/b", "taken", "☃"}) {
            preview->edTitle->setText(QString::fromUtf8(title));
            preview->btOk->click();
            EXPECT_EQ(preview->result(), platform::mrNone) << title;
        }
        preview->edTitle->setText(QStringLiteral("果物"));
        preview->btOk->click();
    });
    EXPECT_EQ(result, platform::mrOk);
    ASSERT_EQ(messages.messages.size(), 4u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("タイトルを入力してください"));
    EXPECT_THAT(messages.messages[2].text.toStdString(),
                HasSubstr("同じ名前の教材がすでにあります"));
    // The existing "taken.ktg" must still have content after its name was refused.
    EXPECT_EQ(std::ifstream(folder / "taken.ktg").rdbuf()->in_avail() > 0, true);
    EXPECT_EQ(select.ImportedPath(), folder.Path() + "果物.ktg");
}

// A single line with no Hangul column is refused before any preview opens. The choice is then
// cancelled and one message explains why.
TEST_F(ImportWords, AListThatCannotBeReadSaysWhyAndWritesNothing) {
    std::ofstream(folder / "elsewhere/list.csv", std::ios::trunc) << "apple,りんご\n";
    EXPECT_EQ(Choose([&] { ADD_FAILURE() << "no preview of a list without words"; }),
              platform::mrCancel);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_THAT(messages.messages[0].text.toStdString(), HasSubstr("ハングルの列が見つかりません"));
    EXPECT_TRUE(Materials().empty());
}

}  // namespace
}  // namespace zelpa
