// ktgtool as users and outside tools run it: the built executable with files and pipes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "vocabulary/Tango.h"
#include "vocabulary/TextLines.h"
#include "vocabulary/WordsTsv.h"

namespace zelpa {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Binary mode keeps CR bytes and any other bytes unchanged, so tool output and material files can
// be compared byte for byte.
std::string Content(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next command reads it.
    std::ofstream(path, std::ios::binary) << content;
}

// status is the exit code, or -1 when the shell did not exit normally. out and err hold everything
// written to standard output and standard error.
struct TRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Words with every kind of escape: control characters, code page 932 bytes that do not convert
// both ways, Korean elements that are not UTF-16 text.
const std::string kTsv =
    "korean\tjapanese\texplanation\tlink\n"
    "\xEC\x95\x88\xEB\x85\x95\xED\x95\x98\xEC\x84\xB8\xEC\x9A\x94\t"
    "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF\t"
    "\xE6\x98\xBC\xE3\x81\xAE\xE3\x81\x82\xE3\x81\x84\xE3\x81\x95\xE3\x81\xA4\\n2\xE8\xA1\x8C\t"
    "https://example.org/a\\tb\n"
    "\\u{0}\xEC\x82\xAC\\u{d800}\\\\\t\\x87\\x90\xEF\xBD\xB1\t\\r\\x82\t\\xff\n"
    "\xEA\xB0\x80 \xEB\x82\x98\t\xE3\x81\x82\t\t\n";

// Every test gets a fresh temporary folder. The stdin, stdout and stderr files in it are rewritten
// on each run, so a run's output must be read before the next run.
class KtgToolTest : public ::testing::Test {
  protected:
    TTempFolder folder;

    TRun Run(const std::string& arguments, const std::string& input = "") {
        // KTGTOOL_PATH comes from the build. Arguments are pasted into a shell line unquoted,
        // which is why tests put titles with non-ASCII bytes in single quotes.
        return Shell(std::string(KTGTOOL_PATH) + " " + arguments, input);
    }
    // A shell command line with its own standard streams.
    TRun Shell(const std::string& commandLine, const std::string& input = "") {
        // The input file is written even when empty, so the tool never reads the test process's
        // own standard input.
        WriteFile(folder / "stdin", input);
        // The braces group the whole line so one set of redirections covers every command joined
        // with && or ; in it, as the file system test needs.
        const std::string command = "{ " + commandLine + "; } <" + (folder / "stdin").string() +
                                    " >" + (folder / "stdout").string() + " 2>" +
                                    (folder / "stderr").string();
        const int raw = std::system(command.c_str());
        TRun run;
        // std::system returns a wait status. WIFEXITED and WEXITSTATUS take the exit code from it,
        // and a process ended by a signal is reported as -1.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = Content(folder / "stdout");
        run.err = Content(folder / "stderr");
        return run;
    }
    // Path("") ends in a separator and names the folder itself, which the error test uses to read
    // a folder as a material.
    std::string Path(const std::string& name) { return (folder / name).string(); }
};

// Import, then export, must reproduce kTsv byte for byte, escapes included. The material file is
// then loaded directly to check that the escaped values were stored as raw bytes and code values,
// not as escape text.
TEST_F(KtgToolTest, ExportGivesBackWhatImportTook) {
    WriteFile(folder / "words.tsv", kTsv);
    const TRun import = Run("import " + Path("words.tsv") + " -o " + Path("m.ktg"));
    ASSERT_EQ(import.status, 0) << import.err;
    // Import prints two tab-separated lines: how many words it added and how many the material
    // holds afterwards.
    EXPECT_EQ(import.out, "added\t3\nwords\t3\n");
    const TRun exported = Run("export " + Path("m.ktg"));
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, kTsv);

    TTangoList material;
    ASSERT_EQ(material.LoadFromFile(folder / "m.ktg"), TReadOutcome::Complete);
    // Without --title, a new material is named after its file name without the extension.
    EXPECT_EQ(material.Title, "m");
    ASSERT_EQ(material.Count(), 3);
    EXPECT_EQ(material.Objects(1)->Japan, "\x87\x90\xB1");
    EXPECT_THAT(material.Objects(1)->Hangul, ElementsAre(0, 0xC0AC, 0xD800, '\\'));
    EXPECT_EQ(material.Objects(1)->Setsumei, "\r\x82");
}

TEST_F(KtgToolTest, ImportIntoAnExistingMaterialAddsOnlyNewWords) {
    TTangoList material;
    material.Title = "old";
    material.HeadText1 = "h1";
    std::vector<TTango> words;
    // ReadWordsTsv gives a false value when the text is read without error.
    ASSERT_FALSE(ReadWordsTsv(kTsv, words));
    // The material starts with the third word only, so of kTsv's three words two are new.
    material.AddWordCopy(words[2]);
    // After StartRun(1, 1, ...), info reports j2k as running with run-size 1, and the single k2j
    // record {1, 1} appears as runs=1/1.
    material.RirekiJ2K.StartRun(1, 1, false, false);
    material.RirekiK2J.Records = {{1, 1}};
    material.SaveToFile(folder / "m.ktg");

    WriteFile(folder / "words.tsv", kTsv);
    const TRun run = Run("import " + Path("words.tsv") + " -o " + Path("m.ktg"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "added\t2\nwords\t3\n");
    const TRun info = Run("info " + Path("m.ktg"));
    ASSERT_EQ(info.status, 0) << info.err;
    // Each direction's history is one line. Importing new words leaves the title and both
    // histories as they were.
    EXPECT_EQ(info.out,
              "title\told\nwords\t3\n"
              "j2k\trunning=1\trun-size=1\tposition=0\tanswered=0\tcorrect=0\truns=\n"
              "k2j\trunning=0\trun-size=0\tposition=0\tanswered=0\tcorrect=0\truns=1/1\n");

    TTangoList reloaded;
    ASSERT_EQ(reloaded.LoadFromFile(folder / "m.ktg"), TReadOutcome::Complete);
    EXPECT_EQ(reloaded.HeadText1, "h1");
    EXPECT_TRUE(reloaded.Objects(0)->SameWord(words[2]));

    // A TSV with only its header adds no words. With --title, the import into an existing material
    // changes only the title.
    const TRun retitled =
        Run("import - -o " + Path("m.ktg") + " --title '\xE5\x9F\xBA\xE6\x9C\xAC'",
            "korean\tjapanese\texplanation\tlink\n");
    ASSERT_EQ(retitled.status, 0) << retitled.err;
    EXPECT_THAT(Run("info " + Path("m.ktg")).out, StartsWith("title\t\xE5\x9F\xBA\xE6\x9C\xAC\n"));
}

// Before the import, the j2k run covers three words, two are answered and the position is 2.
// Dropping the emptied middle word shrinks the run to 2, the position to 1 and the answers to 1,
// so the quiz still resumes at words[1].
TEST_F(KtgToolTest, ImportKeepsARunOnItsWordsWhenAnEmptyWordDrops) {
    std::vector<TTango> words;
    ASSERT_FALSE(ReadWordsTsv(kTsv, words));
    TTangoList material;
    material.AddWordCopy(words[0]);
    TTango& middle = material.AddNewWord();
    middle.Hangul = {0xAC00};
    middle.Setsumei = "emptied below";
    material.AddWordCopy(words[1]);
    // The first two words were asked; the quiz is at the third.
    material.RirekiJ2K.StartRun(3, 3, false, false);
    material.RirekiJ2K.RecordAnswer(0, true);
    material.RirekiJ2K.RecordAnswer(1, true);
    material.RirekiJ2K.Position = 2;
    material.SaveToFile(folder / "m.ktg");
    // Empties the middle word in the file, as another program may leave a material.
    TTango emptied = *material.Objects(1);
    // The material's key is copied before writing, so the word's bytes match those in the saved
    // file and the search below can find them.
    emptied.Key = material.Key;
    std::ostringstream full;
    emptied.WriteTo(full);
    emptied.Hangul.clear();
    std::ostringstream empty;
    emptied.WriteTo(empty);
    std::string bytes = Content(folder / "m.ktg");
    const std::size_t at = bytes.find(full.str());
    // The replacement relies on the full word's bytes appearing in the file exactly as WriteTo
    // produced them.
    ASSERT_NE(at, std::string::npos);
    WriteFile(folder / "m.ktg", bytes.replace(at, full.str().size(), empty.str()));

    const TRun run = Run("import - -o " + Path("m.ktg"),
                         std::string(kWordsTsvHeader) + "\n" + WordToTsvLine(words[2]) + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The emptied word is dropped and words[2] is added, so the count stays at 3 while one word is
    // added.
    EXPECT_EQ(run.out, "added\t1\nwords\t3\n");
    EXPECT_THAT(
        Run("info " + Path("m.ktg")).out,
        HasSubstr("j2k\trunning=1\trun-size=2\tposition=1\tanswered=1\tcorrect=1\truns=\n"));
    TTangoList reloaded;
    ASSERT_EQ(reloaded.LoadFromFile(folder / "m.ktg"), TReadOutcome::Complete);
    std::int32_t position = reloaded.RirekiJ2K.Position;
    // NextPending looks for the next unanswered word from the saved position. It must find
    // words[1], the word the quiz was at before the import.
    const TTango* next = reloaded.Objects(reloaded.RirekiJ2K.NextPending(position, false));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->SameWord(words[1]));
}

TEST_F(KtgToolTest, WordsWithoutKoreanAndJapaneseAreNeitherAddedNorCounted) {
    const TRun run = Run("import - -o " + Path("e.ktg"),
                         "korean\tjapanese\texplanation\tlink\n"
                         "\t\tonly an explanation\t\n"
                         "\xEA\xB0\x80\t\t\t\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The row with only an explanation is neither added nor counted. The row with Korean alone is
    // kept.
    EXPECT_EQ(run.out, "added\t1\nwords\t1\n");
}

TEST_F(KtgToolTest, ImportWritesNothingWhenTheTsvHasAnError) {
    WriteFile(folder / "bad.tsv", kTsv + "only\tthree\tfields\n");
    const TRun run = Run("import " + Path("bad.tsv") + " -o " + Path("m.ktg"));
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("line 5"));
    EXPECT_FALSE(std::filesystem::exists(folder / "m.ktg"));
}

TEST_F(KtgToolTest, ImportTakesWordListsOfOtherPrograms) {
    // A comma-separated list with quoted and unquoted fields is read as Korean and Japanese
    // columns. Export then fills the explanation and link with empty fields.
    WriteFile(folder / "list.csv", "\"사과\",\"りんご、林檎\"\n배,梨\n");
    const TRun csv = Run("import " + Path("list.csv") + " -o " + Path("m.ktg"));
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out, "added\t2\nwords\t2\n");
    EXPECT_EQ(Run("export " + Path("m.ktg")).out,
              "korean\tjapanese\texplanation\tlink\n사과\tりんご、林檎\t\t\n배\t梨\t\t\n");
    // The KVTML sample lives in the source tree and is imported with --skip-bad-lines.
    const TRun kvtml = Run("import " + std::string(ZELPA_SOURCE_DIR "/tests/data/kwordquiz.kvtml") +
                           " -o " + Path("k.ktg") + " --skip-bad-lines");
    EXPECT_EQ(kvtml.status, 0) << kvtml.err;
    EXPECT_EQ(kvtml.out, "added\t2\nwords\t2\n");
}

TEST_F(KtgToolTest, ImportOfAListWithBadLinesWritesOnlyWhenTheyAreToBeSkipped) {
    WriteFile(folder / "list.tsv", "사과\tりんご\nonly one\n배\t梨\n");
    const TRun refused = Run("import " + Path("list.tsv") + " -o " + Path("m.ktg"));
    EXPECT_EQ(refused.status, 1);
    // Without --skip-bad-lines, one bad line stops the import. The message names the file and line
    // and says nothing was written.
    EXPECT_THAT(refused.err, HasSubstr("list.tsv: line 2: only one column"));
    EXPECT_THAT(refused.err, HasSubstr("nothing written"));
    EXPECT_FALSE(std::filesystem::exists(folder / "m.ktg"));
    const TRun skipped =
        Run("import " + Path("list.tsv") + " -o " + Path("m.ktg") + " --skip-bad-lines");
    // With --skip-bad-lines, the bad line is still reported on standard error, but the status is 0
    // and the other two rows are imported.
    EXPECT_EQ(skipped.status, 0);
    EXPECT_THAT(skipped.err, HasSubstr("line 2: only one column"));
    EXPECT_EQ(skipped.out, "added\t2\nwords\t2\n");
}

TEST_F(KtgToolTest, ImportIntoAFullFileSystemSaysSoAndKeepsTheMaterial) {
    // A 64 KiB file system of its own, in a mount namespace that ends with the command; skipped
    // where mounting is not allowed.
    std::filesystem::create_directory(folder / "small");
    // The quote after sh -c is left open so later commands can run inside the same mount
    // namespace. Closing it right away only tests whether mounting is allowed.
    const std::string mount =
        "unshare --mount sh -c 'mount -t tmpfs -o size=64k zelpa " + Path("small");
    if (Shell(mount + "'").status != 0)
        GTEST_SKIP() << "no file system can be mounted here";
    WriteFile(folder / "words.tsv", kTsv);
    std::string many = std::string(kWordsTsvHeader) + "\n";
    // 4000 rows make a material larger than the 64 KiB file system, so the second import must fail
    // while saving.
    for (int i = 0; i < 4000; ++i)
        many +=
            "\xEC\x95\x88" + std::to_string(i) + "\tword number " + std::to_string(i) + "\t\t\n";
    WriteFile(folder / "many.tsv", many);
    const std::string material = Path("small") + "/m.ktg";
    const std::string tool = KTGTOOL_PATH;
    // In order: mount, import three words, import the large list into the same material, print
    // that import's status, then info on the material, then a listing of the folder.
    const TRun run =
        Shell(mount + " && " + tool + " import " + Path("words.tsv") + " -o " + material +
              " >/dev/null && " + tool + " import " + Path("many.tsv") + " -o " + material +
              "; echo $? && " + tool + " info " + material + " && ls -A " + Path("small") + "'");
    EXPECT_THAT(run.err, HasSubstr("No space left on device"));
    // Exactly one error line means the failed save produced a single message.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The failed import's status, the material as the first import left it, no other file.
    EXPECT_THAT(run.out, StartsWith("1\ntitle\tm\nwords\t3\n"));
    // The listing ends with m.ktg alone, so the failed save left no other file in the folder.
    EXPECT_THAT(run.out, testing::EndsWith("\nm.ktg\n"));
}

TEST_F(KtgToolTest, DamagedMaterialIsNamedAndLeftAlone) {
    WriteFile(folder / "words.tsv", kTsv);
    ASSERT_EQ(Run("import " + Path("words.tsv") + " -o " + Path("m.ktg")).status, 0);
    std::string bytes = Content(folder / "m.ktg");
    // Cutting the last 10 bytes damages the histories at the end of the file, and the message
    // names that part.
    bytes.resize(bytes.size() - 10);
    WriteFile(folder / "m.ktg", bytes);
    // Export, info and an import into the damaged file must all refuse it, each with one error
    // line.
    for (const std::string& command : {"export " + Path("m.ktg"), "info " + Path("m.ktg"),
                                       "import " + Path("words.tsv") + " -o " + Path("m.ktg")}) {
        const TRun run = Run(command);
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_THAT(run.err, HasSubstr("damaged material"));
        EXPECT_THAT(run.err, HasSubstr("histories"));
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
    }
    // Even the import left the damaged bytes unchanged.
    EXPECT_EQ(Content(folder / "m.ktg"), bytes);
}

// With --salvage, export gives the words read before the damage. A cut near the end keeps every
// word, while a cut at half the file reaches into the word list and loses some.
TEST_F(KtgToolTest, ASalvagingExportGivesTheWordsReadBeforeTheDamage) {
    WriteFile(folder / "words.tsv", kTsv);
    ASSERT_EQ(Run("import " + Path("words.tsv") + " -o " + Path("m.ktg")).status, 0);
    const std::string whole = Content(folder / "m.ktg");
    const struct {
        std::size_t kept;
        const char* damage;
        bool everyWord;
    } cases[] = {
        {whole.size() - 10, "histories", true},
        {whole.size() / 2, "word list", false},
    };
    for (const auto& c : cases) {
        WriteFile(folder / "m.ktg", whole.substr(0, c.kept));
        const TRun salvaged = Run("export --salvage " + Path("m.ktg"));
        EXPECT_EQ(salvaged.status, 0) << c.damage;
        EXPECT_THAT(salvaged.err, HasSubstr(c.damage));
        // rfind with position 0 equals 0 only when the salvaged output is a prefix of kTsv.
        EXPECT_EQ(kTsv.rfind(salvaged.out, 0), 0u) << salvaged.out;
        EXPECT_EQ(salvaged.out == kTsv, c.everyWord) << salvaged.out;
    }
    // What was salvaged makes the material anew.
    WriteFile(folder / "m.ktg", whole.substr(0, whole.size() - 10));
    WriteFile(folder / "salvaged.tsv", Run("export --salvage " + Path("m.ktg")).out);
    ASSERT_EQ(Run("import " + Path("salvaged.tsv") + " -o " + Path("new.ktg")).status, 0);
    EXPECT_EQ(Run("export " + Path("new.ktg")).out, kTsv);
}

// Errors in usage give status 2, and failures while running give status 1. Either way the message
// is a single line.
TEST_F(KtgToolTest, ErrorsAreOneLineWithAStatus) {
    struct TCase {
        std::string arguments;
        int status;
        const char* message;
    };
    const std::vector<TCase> cases = {
        {"", 2, "no command"},
        {"frobnicate", 2, "unknown command"},
        {"export", 2, "wrong number"},
        {"export a b", 2, "wrong number"},
        {"import " + Path("x.tsv"), 2, "-o is required"},
        {"import x.tsv -o", 2, "needs a value"},
        {"lesson x.tsv", 2, "--title is required"},
        {"info --verbose x", 2, "unknown option"},
        {"export " + Path("missing.ktg"), 1, "no such file"},
        {"info " + Path(""), 1, "cannot read"},
        {"import " + Path("missing.tsv") + " -o " + Path("m.ktg"), 1, "no such file"},
        {"read-lesson " + Path("missing.txt"), 1, "no such file"},
        // Without --title a new material is named after its file, which must be code page 932.
        {"import " + Path("header.tsv") + " -o " + Path("\xEB\x8B\xA8.ktg"), 2,
         "not code page 932"},
    };
    // Only the last case reads header.tsv. It is written before the loop so that case fails on the
    // file name, not on a missing TSV.
    WriteFile(folder / "header.tsv", "korean\tjapanese\texplanation\tlink\n");
    for (const TCase& c : cases) {
        const TRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_THAT(run.err, HasSubstr(c.message)) << c.arguments;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.arguments;
    }
}

TEST_F(KtgToolTest, HelpNamesEveryCommand) {
    // General help and a command's own help both exit with 0 and list every command.
    for (const char* arguments : {"--help", "-h", "import --help"}) {
        const TRun run = Run(arguments);
        EXPECT_EQ(run.status, 0) << arguments;
        for (const char* command : {"export", "import", "info", "lesson", "read-lesson"}) {
            EXPECT_THAT(run.out, HasSubstr(command)) << arguments;
        }
    }
}

TEST_F(KtgToolTest, HelpWordsAsOptionValuesAreValues) {
    WriteFile(folder / "words.tsv", kTsv);
    // "-h" after --title is taken as the title, not as a request for help.
    const TRun run = Run("import " + Path("words.tsv") + " -o " + Path("m.ktg") + " --title -h");
    ASSERT_EQ(run.status, 0) << run.err;
    TTangoList material;
    ASSERT_EQ(material.LoadFromFile(folder / "m.ktg"), TReadOutcome::Complete);
    EXPECT_EQ(material.Title, "-h");
}

TEST_F(KtgToolTest, LessonCodesReadBackAsTheirWords) {
    WriteFile(folder / "words.tsv", kTsv);
    const TRun lesson =
        Run("lesson " + Path("words.tsv") +
            " --title '\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB' --head1 one --show-only");
    ASSERT_EQ(lesson.status, 0) << lesson.err;
    // Codes are separated by one empty line.
    std::vector<std::string> codes(1);
    for (const std::string& line : SplitLines(lesson.out)) {
        if (line.empty()) {
            codes.emplace_back();
        } else {
            codes.back() += line + "\n";
        }
    }
    // kTsv holds three words, so the lesson output has three codes.
    ASSERT_EQ(codes.size(), 3u);
    const TTextLines tsvLines = SplitLines(kTsv);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        WriteFile(folder / "code.txt", codes[i]);
        const TRun read = Run("read-lesson " + Path("code.txt"));
        ASSERT_EQ(read.status, 0) << read.err;
        // read-lesson prints the header texts, with head3 empty because it was not given and
        // show-only 1 from --show-only, then the TSV header and the one word's line.
        EXPECT_EQ(read.out,
                  "title\t\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB\n"
                  "head1\tone\nhead3\t\nshow-only\t1\n" +
                      tsvLines[0] + "\n" + tsvLines[i + 1] + "\n");
        // read-lesson without a file argument reads the code from standard input and gives the
        // same output.
        EXPECT_EQ(Run("read-lesson", codes[i]).out, read.out);
    }
}

// The Korean text on the third line has no lesson code form. The whole lesson is refused, the
// error names that line, and nothing is printed.
TEST_F(KtgToolTest, LessonRefusesKoreanWithoutACodeForm) {
    const TRun run = Run("lesson - --title t",
                         "korean\tjapanese\texplanation\tlink\n\t\t\t\n"
                         "\xEF\xBD\x9E\ta\t\t\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("line 3"));
    EXPECT_TRUE(run.out.empty());
}

TEST_F(KtgToolTest, ReadLessonFailureEndsWithItsCode) {
    struct TCase {
        std::string text;
        const char* ending;
    };
    const std::vector<TCase> cases = {
        {"nothing here\n", "(-1)\n"},
        {"$001\n0x6\n$001\n$002\n$002\n$003\n$003\n", "(-2)\n"},
        {"$001\n03-\n$001\n$002\n$002\n$003\n$003\n", "(-3)\n"},
        {"$001\n$001\n$002\n$002\n$003\n$003\n$100\n$100\n$101\n$101\n$102\n$102\n$103\n$103\n",
         "(-4)\n"},
    };
    for (const TCase& c : cases) {
        const TRun run = Run("read-lesson -", c.text);
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr("invalid lesson code"));
        EXPECT_TRUE(run.err.ends_with(c.ending)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
        EXPECT_TRUE(run.out.empty());
    }
}

// The sample materials of the program folder hold exactly the words of their TSV sources.
TEST(SampleMaterialsTest, MatchTheirSources) {
    // Sums the word counts of all materials checked.
    std::size_t total = 0;
    // Only .tsv sources are checked, and each must have a built .ktg of the same name in
    // SAMPLE_MATERIALS_DIR.
    for (const auto& entry : std::filesystem::directory_iterator(SAMPLE_SOURCES_DIR)) {
        if (entry.path().extension() != ".tsv") {
            continue;
        }
        const auto built = std::filesystem::path(SAMPLE_MATERIALS_DIR) /
                           entry.path().filename().replace_extension(".ktg");
        TTangoList material;
        ASSERT_EQ(material.LoadFromFile(built), TReadOutcome::Complete) << built;
        EXPECT_FALSE(material.Title.empty());
        std::ostringstream exported;
        // Exporting the built material must give its source file back byte for byte.
        WriteWordsTsv(exported, material);
        EXPECT_EQ(exported.str(), Content(entry.path())) << entry.path();
        total += static_cast<std::size_t>(material.Count());
    }
    // The lower bound fails the test when the folder holds no sources, which would otherwise pass
    // without checking anything.
    EXPECT_GE(total, 150u);
}

}  // namespace
}  // namespace zelpa
