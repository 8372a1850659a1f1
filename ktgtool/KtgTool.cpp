/*
 * Runs one ktgtool command line over teaching materials (.ktg) and lesson codes. RunKtgTool prints
 * the usage when help is asked for. Otherwise RunCommand finds the command in the Commands table,
 * and ParseArguments checks its positional count, options and required options before the command
 * function runs with a TCommandContext that bundles the arguments and the three streams. Every
 * failure is thrown as a TToolError carrying an exit status and one message line; RunKtgTool
 * catches it and writes it to `err`. Materials are read through LoadMaterial, and text from the
 * command line is converted to code page 932 before it enters a material or lesson header.
 */
#include "ktgtool/KtgTool.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/Cp932.h"
#include "platform/FileError.h"
#include "platform/SafeFile.h"
#include "vocabulary/Lesson.h"
#include "vocabulary/Tango.h"
#include "vocabulary/TextLines.h"
#include "vocabulary/WordListImport.h"
#include "vocabulary/WordsTsv.h"

namespace zelpa {
namespace {

// How often an import is tried again over a material that another program keeps writing.
constexpr int kSaveAttempts = 5;

constexpr std::string_view kUsage = R"(usage: ktgtool COMMAND ARGUMENTS
Teaching materials (.ktg) and lesson codes on the command line. Text read and written is UTF-8;
words travel as TSV: a header line "korean<TAB>japanese<TAB>explanation<TAB>link", then one line
per word, with \\ \t \n \r in any field, \u{X} for a Korean element that is not UTF-16 text and
\xHH for a byte that is not a code page 932 character.

commands:
  export FILE.ktg [--salvage]
      writes the words of the material as TSV to standard output. A damaged material is
      refused; with --salvage the words read before the damage are written (the learning
      histories are not), so that import can make the material anew.
  import WORDS -o FILE.ktg [--title TITLE] [--skip-bad-lines]
      creates the material from the words, or, when FILE.ktg exists, adds the words it does not
      contain yet, keeping its header and learning histories. --title sets the title (default
      for a new material: the file name without .ktg). WORDS is the TSV above (nothing is
      written when it has an error) or a word list from another program: UTF-8 or Shift-JIS,
      tab-, comma- or semicolon-separated with spreadsheet quoting, 2 to 4 columns with or
      without a header (the column with Hangul is the Korean, the one with kana or kanji the
      Japanese, then explanation and link), or a KWordQuiz/Parley .kvtml. Lines that cannot
      become words are listed; nothing is written then, unless --skip-bad-lines is given.
  info FILE.ktg
      prints the title, the word count and, per quiz direction (j2k, k2j), whether a run is
      open, its size, its position, the words answered in the current (or last) run and how
      many of them rightly, and the finished runs as correct/size.
  lesson WORDS.tsv --title TITLE [--head1 TEXT] [--head3 TEXT] [--show-only]
      writes one lesson code per word to standard output, separated by an empty line.
  read-lesson [FILE|-]
      reads one lesson code (standard input by default) and prints its header fields and its
      word as TSV; an invalid code ends with status 1 and its failure code, e.g. (-2).

A file name "-" reads standard input. Exit status: 0 done, 1 failed, 2 bad arguments.
)";

// A failure that ends the command with one line on standard error.
struct TToolError {
    // Either kToolFailed or kToolBadArguments; RunKtgTool returns it as the exit status.
    int status;
    std::string message;
};

// Failures of input, files or data exit with status 1; argument mistakes go through BadArguments
// instead.
TToolError Failure(std::string message) {
    return {kToolFailed, std::move(message)};
}

// "-" reads `in` to its end, and only a bad stream counts as a failure, so empty input gives an
// empty string. A file that does not exist and a file that cannot be read give different messages.
std::string ReadInput(const std::string& name, std::istream& in) {
    if (name == "-") {
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) {
            throw Failure("cannot read " + name);
        }
        return text;
    }
    std::optional<std::string> text;
    try {
        text = platform::ReadFileIfExists(name);
    } catch (const std::system_error&) {
        throw Failure("cannot read " + name);
    }
    if (!text) {
        throw Failure("no such file: " + name);
    }
    return std::move(*text);
}

// The first error of ReadWordsTsv ends the command with its line number, so no words from a faulty
// TSV are ever used.
std::vector<TTango> WordsOfTsv(const std::string& name, std::string_view text) {
    std::vector<TTango> words;
    if (const auto error = ReadWordsTsv(text, words)) {
        throw Failure(name + ": line " + std::to_string(error->line) + ": " + error->message);
    }
    return words;
}

std::vector<TTango> ReadWords(const std::string& name, std::istream& in) {
    return WordsOfTsv(name, ReadInput(name, in));
}

// Called only for the three damaged outcomes; LoadMaterial returns earlier for NoFile and
// Complete, so the empty default is not printed.
std::string_view DamageOf(TReadOutcome outcome) {
    switch (outcome) {
        case TReadOutcome::DamagedHeader:
            return "its header is cut short or fails its check";
        case TReadOutcome::DamagedWords:
            return "its word list is cut short or fails its check";
        case TReadOutcome::DamagedHistories:
            return "its learning histories are cut short or fail their check";
        default:
            return "";
    }
}

// Loads a material; false when no file exists. A damaged one is refused, unless it is to be
// salvaged: then it keeps what was read before the damage, and `damage` says what was lost.
bool LoadMaterial(const std::filesystem::path& path, TTangoList& material,
                  std::ostream* damage = nullptr) {
    TReadOutcome outcome{};
    try {
        // A damage stream given by the caller selects salvaging, which keeps the part read before
        // the damage instead of refusing the material.
        outcome = damage ? material.SalvageFromFile(path) : material.LoadFromFile(path);
    } catch (const std::system_error& error) {
        throw Failure("cannot read material " + path.string() + ": " + error.code().message());
    }
    // A missing file is not an error here: import then makes a new material, and
    // LoadExistingMaterial turns it into "no such file".
    if (outcome == TReadOutcome::NoFile) {
        return false;
    }
    if (outcome == TReadOutcome::Complete) {
        return true;
    }
    const std::string what =
        "damaged material " + path.string() + ": " + std::string(DamageOf(outcome));
    // Without salvage, any damage ends the command. With salvage, the damage is reported on the
    // given stream and the partial material is used.
    if (!damage) {
        throw Failure(what);
    }
    *damage << "ktgtool: " << what << "; the words read before the damage follow\n";
    return true;
}

void LoadExistingMaterial(const std::filesystem::path& path, TTangoList& material,
                          std::ostream* damage = nullptr) {
    if (!LoadMaterial(path, material, damage)) {
        throw Failure("no such file: " + path.string());
    }
}

// A failure is reported with status 2, because the text comes from the command line (an option or
// the target's file name).
std::string ToCp932(std::string_view text, std::string_view what) {
    auto bytes = platform::Utf8ToCp932(text);
    if (!bytes) {
        throw TToolError{kToolBadArguments, std::string(what) + " is not code page 932 text"};
    }
    return std::move(*bytes);
}

// The arguments of one command: positional ones and options by name.
struct TArguments {
    std::vector<std::string> positional;
    // std::less<> lets Option and Flag look names up by string_view without building a string.
    // Flags are stored with an empty value, so Flag is true for any option given, value options
    // included.
    std::map<std::string, std::string, std::less<>> options;

    std::optional<std::string> Option(std::string_view name) const {
        const auto found = options.find(name);
        return found == options.end() ? std::nullopt : std::optional(found->second);
    }
    bool Flag(std::string_view name) const { return options.contains(name); }
};

// Holds only references; RunCommand builds it for the duration of one command call.
struct TCommandContext {
    const TArguments& arguments;
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// ParseArguments guarantees exactly one positional argument for export, so positional[0] exists.
void Export(const TCommandContext& context) {
    TTangoList material;
    LoadExistingMaterial(context.arguments.positional[0], material,
                         context.arguments.Flag("--salvage") ? &context.err : nullptr);
    WriteWordsTsv(context.out, material);
}

// The words of a word list in any form that import accepts. Lines that cannot become words are
// listed on `err`; they stop the import unless they are to be skipped.
std::vector<TTango> ReadWordList(const std::string& name, const TCommandContext& context) {
    const std::string text = ReadInput(name, context.in);
    // A file that begins with the words TSV header is taken as strict TSV: its first error stops
    // the import and no other format is tried.
    if (StartsWithWordsTsvHeader(text)) {
        return WordsOfTsv(name, text);
    }
    TWordListImport list = ImportWordList(text);
    const auto where = [&](std::size_t line) {
        return name + (line > 0 ? ": line " + std::to_string(line) : std::string()) + ": ";
    };
    // A failure of the whole list ends the import, whatever --skip-bad-lines says.
    if (list.failure) {
        throw Failure(where(list.failure->line) +
                      std::string(FaultTextInEnglish(list.failure->fault)));
    }
    // Every bad line is listed before deciding, so the user sees all of them in one run.
    for (const TWordListProblem& problem : list.problems) {
        context.err << "ktgtool: " << where(problem.line) << FaultTextInEnglish(problem.fault)
                    << '\n';
    }
    if (!list.problems.empty() && !context.arguments.Flag("--skip-bad-lines")) {
        throw Failure(name + ": " + std::to_string(list.problems.size()) +
                      " lines cannot become words; nothing written (--skip-bad-lines imports "
                      "the others)");
    }
    return std::move(list.words);
}

void Import(const TCommandContext& context) {
    const TArguments& arguments = context.arguments;
    std::vector<TTango> words = ReadWordList(arguments.positional[0], context);
    // A word without Korean and Japanese is never stored, so it is neither added nor counted.
    std::erase_if(words,
                  [](const TTango& word) { return word.Hangul.empty() && word.Japan.empty(); });
    // "-o" is a required option of import, so ParseArguments has already made sure it is present.
    const std::filesystem::path target = *arguments.Option("-o");
    std::optional<std::string> title;
    // The title is converted once, before the loop, so a title that is not code page 932 fails
    // before any file is read.
    if (const auto text = arguments.Option("--title")) {
        title = ToCp932(*text, "the title");
    }
    // A program that writes the material meanwhile (sorvel saving an answer) makes the save
    // refuse to undo its write; the words are then added to that newer version.
    for (int attempt = 1;; ++attempt) {
        // A fresh material on each attempt, so a retry reloads the newer version from disk instead
        // of adding to a stale one.
        TTangoList material;
        std::optional<std::string> materialTitle = title;
        // The file name becomes the title only for a new material without --title:
        // "lessons/week3.ktg" gives "week3". An existing material keeps its title unless --title
        // is given.
        if (!LoadMaterial(target, material) && !materialTitle) {
            materialTitle =
                ToCp932(target.stem().string(), "the file name, the title without --title,");
        }
        if (materialTitle) {
            material.Title = *materialTitle;
        }
        const std::size_t added = AddMissingWords(material, words);
        try {
            material.SaveToFile(target);
        } catch (const std::system_error& error) {
            if (error.code() == platform::TFileProblem::ChangedOnDisk && attempt < kSaveAttempts) {
                continue;
            }
            throw Failure("cannot save " + target.string() + ": " + error.code().message());
        }
        // Prints two TSV lines, e.g. "added\t3" and "words\t120": the words added and the
        // material's total.
        context.out << "added\t" << added << "\nwords\t" << material.Count() << '\n';
        return;
    }
}

void PrintHistory(std::ostream& out, std::string_view name, const TRirekiList& history) {
    // Counts results equal to one exact value, so `answered` counts only kCorrect and kWrong
    // entries. Results {kCorrect, kWrong, kCorrect} print answered=3 correct=2.
    const auto answers = [&](std::int32_t result) {
        return std::count(history.Results.begin(), history.Results.end(), result);
    };
    out << name << "\trunning=" << (history.Running ? 1 : 0) << "\trun-size=" << history.RunSize
        << "\tposition=" << history.Position
        << "\tanswered=" << answers(TRirekiList::kCorrect) + answers(TRirekiList::kWrong)
        << "\tcorrect=" << answers(TRirekiList::kCorrect) << "\truns=";
    // The finished runs are printed comma-separated, each as correct/size, e.g. "runs=7/10,9/10";
    // with no records, "runs=" stays empty.
    for (std::size_t i = 0; i < history.Records.size(); ++i) {
        out << (i > 0 ? "," : "") << history.Records[i].CorrectCount << '/'
            << history.Records[i].RunSize;
    }
    out << '\n';
}

void Info(const TCommandContext& context) {
    TTangoList material;
    LoadExistingMaterial(context.arguments.positional[0], material);
    // The title holds code page 932 bytes (import sets it through ToCp932), so it is passed
    // through EscapeBytes before it is written out.
    context.out << "title\t" << EscapeBytes(material.Title) << "\nwords\t" << material.Count()
                << '\n';
    PrintHistory(context.out, "j2k", material.RirekiJ2K);
    PrintHistory(context.out, "k2j", material.RirekiK2J);
}

void Lesson(const TCommandContext& context) {
    const TArguments& arguments = context.arguments;
    std::vector<TTango> words = ReadWords(arguments.positional[0], context.in);
    // The fields go in the order head1, title, head3. Missing head options become empty strings,
    // while --title is required for lesson and is always present.
    const TLessonHeader header{ToCp932(arguments.Option("--head1").value_or(""), "--head1"),
                               ToCp932(*arguments.Option("--title"), "the title"),
                               ToCp932(arguments.Option("--head3").value_or(""), "--head3")};
    std::string codes;
    // --show-only applies to every word alike.
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i].ShowOnly = arguments.Flag("--show-only");
        const auto code = WriteLessonCode(header, words[i]);
        if (!code) {
            // Line 1 is the header line.
            throw Failure(arguments.positional[0] + ": line " + std::to_string(i + 2) +
                          ": a Korean element lies outside 0.." +
                          std::to_string(kLargestLessonCode) + " and has no lesson code form");
        }
        // The codes are collected first, so nothing reaches `out` when a later word has no lesson
        // code form.
        codes += (i > 0 ? "\n" : "") + *code;
    }
    context.out << codes;
}

void ReadLesson(const TCommandContext& context) {
    const auto& positional = context.arguments.positional;
    // With no file argument, the code is read from standard input.
    TTextLines lines = SplitLines(ReadInput(positional.empty() ? "-" : positional[0], context.in));
    TTangoList material;
    // Header and word are parsed from the same lines, header first; a nonzero result is printed as
    // the failure code, e.g. (-2).
    if (const int result = material.ParseLessonHeader(lines); result != 0) {
        throw Failure("invalid lesson code in the header (" + std::to_string(result) + ")");
    }
    TTango word;
    if (const int result = word.ParseLessonCode(lines); result != 0) {
        throw Failure("invalid lesson code in the word (" + std::to_string(result) + ")");
    }
    // The word is printed under the TSV header, so the output can be given back to import or
    // lesson.
    context.out << "title\t" << EscapeBytes(material.Title) << "\nhead1\t"
                << EscapeBytes(material.HeadText1) << "\nhead3\t" << EscapeBytes(material.HeadText3)
                << "\nshow-only\t" << (word.ShowOnly ? 1 : 0) << '\n'
                << kWordsTsvHeader << '\n'
                << WordToTsvLine(word) << '\n';
}

// What a command accepts: its positional count, options with a value, flags, required options.
struct TCommand {
    std::string_view name;
    // A command is accepted only when its positional count lies between these two bounds
    // inclusive; read-lesson takes 0 or 1.
    std::size_t fewestPositional;
    std::size_t mostPositional;
    std::vector<std::string_view> valueOptions;
    std::vector<std::string_view> flags;
    // Checked by presence only, so these must also be listed in valueOptions or flags.
    std::vector<std::string_view> required;
    std::function<void(const TCommandContext&)> run;
};

const std::vector<TCommand>& Commands() {
    // Built once on first use and shared by every later call.
    static const std::vector<TCommand> commands = {
        {"export", 1, 1, {}, {"--salvage"}, {}, Export},
        {"import", 1, 1, {"-o", "--title"}, {"--skip-bad-lines"}, {"-o"}, Import},
        {"info", 1, 1, {}, {}, {}, Info},
        {"lesson", 1, 1, {"--title", "--head1", "--head3"}, {"--show-only"}, {"--title"}, Lesson},
        {"read-lesson", 0, 1, {}, {}, {}, ReadLesson},
    };
    return commands;
}

TToolError BadArguments(std::string message) {
    // Argument mistakes exit with status 2 and point to the help text.
    return {kToolBadArguments, message + " (see ktgtool --help)"};
}

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TArguments ParseArguments(const TCommand& command, std::span<const std::string> words) {
    TArguments arguments;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A word shorter than two characters or not starting with '-' is positional, so "-" alone
        // means standard input.
        if (word.size() < 2 || word[0] != '-') {
            arguments.positional.push_back(word);
        } else if (Contains(command.flags, word)) {
            arguments.options[word] = "";
        } else if (!Contains(command.valueOptions, word)) {
            // A word that starts with '-' but is neither a flag nor a value option of this command
            // is refused.
            throw BadArguments(std::string(command.name) + ": unknown option " + word);
        } else if (i + 1 == words.size()) {
            throw BadArguments(std::string(command.name) + ": " + word + " needs a value");
        } else {
            // The next word is taken as the value even when it starts with '-', so "--title -x"
            // sets the title to "-x". A repeated option keeps its last value.
            arguments.options[word] = words[++i];
        }
    }
    const std::size_t count = arguments.positional.size();
    if (count < command.fewestPositional || count > command.mostPositional) {
        throw BadArguments(std::string(command.name) + ": wrong number of file arguments");
    }
    for (const std::string_view name : command.required) {
        if (!arguments.Flag(name)) {
            throw BadArguments(std::string(command.name) + ": " + std::string(name) +
                               " is required");
        }
    }
    return arguments;
}

// `ktgtool --help` or `ktgtool COMMAND --help`; further on, "-h" may be an option's value.
bool AsksForHelp(std::span<const std::string> arguments) {
    // Only the first two words are checked, so "-h" further on stays available as an option's
    // value.
    const auto isHelp = [](const std::string& word) { return word == "--help" || word == "-h"; };
    return std::any_of(arguments.begin(),
                       arguments.begin() + std::min<std::size_t>(arguments.size(), 2), isHelp);
}

void RunCommand(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
                std::ostream& err) {
    if (arguments.empty()) {
        throw BadArguments("no command");
    }
    const auto& commands = Commands();
    const auto command =
        std::find_if(commands.begin(), commands.end(),
                     [&](const TCommand& candidate) { return candidate.name == arguments[0]; });
    if (command == commands.end()) {
        throw BadArguments("unknown command " + arguments[0]);
    }
    // The temporary TArguments lives until the end of this full expression, so the context's
    // reference stays valid while the command runs.
    command->run({ParseArguments(*command, arguments.subspan(1)), in, out, err});
}

}  // namespace

int RunKtgTool(std::span<const std::string> arguments, std::istream& in, std::ostream& out,
               std::ostream& err) {
    try {
        // With help asked for, only the usage is printed; the command is neither parsed nor run.
        if (AsksForHelp(arguments)) {
            out << kUsage;
        } else {
            RunCommand(arguments, in, out, err);
        }
        // The flush forces output out now, so that a failed write is seen before the status is
        // returned, and such a failure exits with status 1.
        out.flush();
        if (!out) {
            throw Failure("cannot write to standard output");
        }
        return kToolOk;
    } catch (const TToolError& error) {
        err << "ktgtool: " << error.message << '\n';
        return error.status;
    } catch (const std::exception& error) {
        err << "ktgtool: " << error.what() << '\n';
        return kToolFailed;
    }
}

}  // namespace zelpa
