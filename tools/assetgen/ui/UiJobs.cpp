// The interface half of the asset tool: one job per picture of the picture
// tables, the frames sheet, the star particles and the message-box font; and
// the list of files the game's code names. (The build copies the screen
// descriptions, assets/GameConfiguration.plist, and the text tables,
// assets/texts/, beside them.)
#include <algorithm>
#include <cstdio>
#include <utility>

#include "tools/assetgen/Job.h"
#include "tools/assetgen/SourceDigests.h"
#include "tools/assetgen/ui/Pictures.h"
#include "tools/assetgen/ui/Sheets.h"

namespace assetgen {

namespace ui {
// Turns the tables of pictures into jobs, each holding its output files, a recipe string and a
// make function that does the work when called. Picture specs are gathered from their families and
// stamped with the family's digest, which then goes into the recipe. A spec with paintWords is
// sized, painted and checked for text fit once per language, while any other spec is painted once
// at its fixed size. Make functions capture copies of what they need, because they run after the
// functions that built them have returned. The list of required files is written by hand, apart
// from the jobs, so a renamed output has to be changed in both.
PictureSpec worded(std::string file, int width, int height, std::function<void(Canvas&, const Words&)> paint) {
    return {std::move(file), width, height, {}, std::move(paint)};
}

// Once sizeFor is set, pictureSize ignores the spec's own width and height, though both still go
// into the recipe.
PictureSpec grownToWords(PictureSpec picture, SizeForWords sizeFor) {
    picture.sizeFor = std::move(sizeFor);
    return picture;
}

// The 1x1 canvas is never painted on; it only lends sizeFor a cairo context to measure with. The
// language's face has to be set first, or the words would be measured in another face than
// paintWorded uses.
PictureSize pictureSize(const PictureSpec& picture, const PaintedLanguage& language) {
    if (!picture.sizeFor) return {picture.width, picture.height};
    Canvas measuring(1, 1);
    measuring.setFontFamily(language.fontFamily);
    return picture.sizeFor(measuring.cr(), Words(language));
}

std::vector<PictureSpec> interfacePictures() {
    using Family = std::vector<PictureSpec> (*)();
    // Each family is paired with the digest that ends up in its pictures' recipes, so a wrong
    // pairing would tie a recipe to other sources. A family left out of this table gets no jobs at
    // all.
    const std::pair<Family, const char*> families[] = {
        {playPictures, digests::kPlayPictures},       {menuPictures, digests::kMenuPictures},
        {panelPictures, digests::kPanelPictures},     {digitPictures, digests::kDigitPictures},
        {comfortPictures, digests::kComfortPictures}, {iconPictures, digests::kIconPictures},
        {guidePictures, digests::kGuidePictures},     {turnDevicePictures, digests::kTurnDevicePictures},
    };
    std::vector<PictureSpec> all;
    for (const auto& [family, digest] : families) {
        for (auto& picture : family()) {
            picture.sourceDigest = digest;
            all.push_back(std::move(picture));
        }
    }
    return all;
}

// The canvas must already have the size pictureSize gives for the same language. The spec must
// have paintWords set, since calling an empty std::function throws.
void paintWorded(const PictureSpec& picture, const PaintedLanguage& language, Canvas& canvas) {
    canvas.setFontFamily(language.fontFamily);
    picture.paintWords(canvas, Words(language));
}

// Returns 0 for a canvas without text, which wordFitProblems takes as nothing to compare.
double smallestTextSize(const Canvas& canvas) {
    const auto& sizes = canvas.textSizes();
    return sizes.empty() ? 0 : *std::min_element(sizes.begin(), sizes.end());
}

// Adds the size check to the problems the canvas itself collected. With a Chinese minimum of 12, a
// text of 11 is reported and one of exactly 12 passes; a minimum of 0 reports nothing, whatever
// the size.
std::vector<std::string> wordFitProblems(const Canvas& canvas, double smallestChinese) {
    std::vector<std::string> problems = canvas.fitProblems();
    const double smallest = smallestTextSize(canvas);
    if (smallest > 0 && smallest < smallestChinese)
        problems.push_back("a text of " + std::to_string(smallest) + " points, smaller than the Chinese ones");
    return problems;
}

// Paints the whole picture in Chinese just to read its text sizes, then drops the canvas. It
// relies on Chinese being the first entry of paintedLanguages.
double smallestChineseTextSize(const PictureSpec& picture) {
    const PaintedLanguage& chinese = paintedLanguages().front();
    const PictureSize size = pictureSize(picture, chinese);
    Canvas canvas(size.width, size.height);
    paintWorded(picture, chinese, canvas);
    return smallestTextSize(canvas);
}
}  // namespace ui

namespace {
// An absolute path on the machine that runs the tool; if the file is missing there, the copy job
// fails with an error.
constexpr char kFontSource[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

Job copyJob(std::filesystem::path source, std::string output) {
    Job job;
    job.outputs = {output};
    // The stamp is taken when the job is listed, not when it runs.
    job.recipe = "copy " + ui::installedFileStamp(source);
    job.make = [source, output](const std::filesystem::path& folder, std::string& error) {
        std::error_code ec;
        const auto target = folder / output;
        // The result is not checked here because copy_file overwrites ec; a folder that could not
        // be made shows up as a failed copy.
        std::filesystem::create_directories(target.parent_path(), ec);
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) error = "cannot copy " + source.string() + " to " + target.string() + ": " + ec.message();
        return !ec;
    };
    return job;
}

// The fonts of the faces the pictures are painted in, every language's.
std::string paintedFacesStamp() {
    std::vector<std::string> families;
    for (const auto& language : ui::paintedLanguages()) families.push_back(language.fontFamily);
    // The pseudo language is not in paintedLanguages, so its face is added by hand. The stamp
    // therefore covers it for ordinary pictures too.
    families.push_back(ui::pseudoLanguage().fontFamily);
    return ui::faceStamp(families);
}

// What decides a picture's bytes beside its own parameters: the sources that paint it and the fonts.
std::string pictureRecipe(const ui::PictureSpec& picture, const std::string& faces) {
    // For turnDevice.png this gives its digest followed by "360x170 faces " and the stamp. A
    // picture that grows to its words contributes its base size here, not the measured one.
    return picture.sourceDigest + " " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
           " faces " + faces;
}

// One job paints a picture with words in every language, so that it can hold each
// to the Chinese one: every text fits, and none is smaller than the smallest Chinese text.
Job wordedPictureJob(const ui::PictureSpec& picture, const std::string& faces) {
    Job job;
    // One output per language, such as "turnDevice.png" for Chinese and "lang/en/turnDevice.png"
    // for English.
    for (const auto& language : ui::paintedLanguages()) job.outputs.push_back(language.folder + picture.file);
    // The stamp covers the whole text table, so changing a single text changes the recipe of every
    // picture with words.
    job.recipe = pictureRecipe(picture, faces) + " words " + ui::paintedTableStamp();
    job.make = [picture](const std::filesystem::path& folder, std::string& error) {
        double smallestChinese = 0;
        for (const auto& language : ui::paintedLanguages()) {
            const ui::PictureSize size = ui::pictureSize(picture, language);
            ui::Canvas canvas(size.width, size.height);
            ui::paintWorded(picture, language, canvas);
            // Chinese comes first in paintedLanguages, so the minimum is known before another
            // language is checked. Chinese is compared with itself here, so only its fit problems
            // can fail it.
            if (language.column == 0) smallestChinese = ui::smallestTextSize(canvas);
            std::string problems;
            for (const auto& problem : ui::wordFitProblems(canvas, smallestChinese)) problems += "; " + problem;
            // A language with problems stops the job before its picture is saved, but the pictures
            // of the languages before it are already written. Each problem carries its own "; ",
            // so the message reads "turnDevice.png in en; ...".
            if (!problems.empty()) {
                error = picture.file + " in " + language.code + problems;
                return false;
            }
            if (!canvas.savePng(folder / (language.folder + picture.file), error)) return false;
        }
        return true;
    };
    return job;
}

Job pictureJob(const ui::PictureSpec& picture, const std::string& faces) {
    // paintWords decides the kind of job; without it the picture is painted once, with paint, into
    // the shared folder.
    if (picture.paintWords) return wordedPictureJob(picture, faces);
    Job job;
    job.outputs = {picture.file};
    job.recipe = pictureRecipe(picture, faces);
    job.make = [picture](const std::filesystem::path& folder, std::string& error) {
        ui::Canvas canvas(picture.width, picture.height);
        picture.paint(canvas);
        return canvas.savePng(folder / picture.file, error);
    };
    return job;
}
}  // namespace

// Makes one extra job per picture with words, for the pseudo language alone. Unlike
// wordedPictureJob it treats fit problems as warnings, so that a layout that overflows can still
// be looked at.
void addPseudoLanguageJobs(std::vector<Job>& jobs) {
    const ui::PaintedLanguage pseudo = ui::pseudoLanguage();
    const std::string faces = paintedFacesStamp();
    for (const auto& picture : ui::interfacePictures()) {
        if (!picture.paintWords) continue;
        Job job;
        job.outputs = {pseudo.folder + picture.file};
        job.recipe = pictureRecipe(picture, faces) + " pseudo " + ui::paintedTableStamp();
        job.make = [picture, pseudo](const std::filesystem::path& folder, std::string& error) {
            const ui::PictureSize size = ui::pictureSize(picture, pseudo);
            ui::Canvas canvas(size.width, size.height);
            ui::paintWorded(picture, pseudo, canvas);
            // The Chinese picture is painted again for its minimum, because this job does not
            // share state with the one that paints the real languages.
            for (const auto& problem : ui::wordFitProblems(canvas, ui::smallestChineseTextSize(picture)))
                std::fprintf(stderr, "assetgen: %s%s: %s\n", pseudo.folder.c_str(), picture.file.c_str(), problem.c_str());
            // Only a failed save makes this job fail.
            return canvas.savePng(folder / (pseudo.folder + picture.file), error);
        };
        jobs.push_back(std::move(job));
    }
}

void addUiJobs(std::vector<Job>& jobs) {
    // Computed once and shared, as it is the same for each picture.
    const std::string faces = paintedFacesStamp();
    for (const auto& picture : ui::interfacePictures()) jobs.push_back(pictureJob(picture, faces));
    jobs.push_back(ui::framesSheetJob());
    jobs.push_back(ui::starParticlesJob());
    // The output name must stay equal to the font's entry in requiredAssetFiles.
    jobs.push_back(copyJob(kFontSource, "fonts/wqy-microhei.ttc"));
}

// Names are relative to the shared folder; the copies under "lang/" are not listed.
std::vector<std::string> requiredAssetFiles() {
    std::vector<std::string> files = {
        "GameConfiguration.plist", "fonts/wqy-microhei.ttc", "star.plist", "starparticle.png",
        // The code's texts, one table per language.
        "texts/zh.plist", "texts/en.plist",
        // The decoration sheet the descriptions' sprite batches name by its base name.
        "uisheet.png", "uisheet.plist",
        // Play screen.
        "top.png", "bottom.png", "time.png", "proTimer.png", "proTimeBlack.png", "coinlan.png", "coinshowNum.png",
        "pause.png", "find.png", "clock.png", "starnumber.png", "fenshu.png", "showWhich.png", "red.png", "blue.png",
        "scorefu.png", "light.png", "leftTap.png", "rightTap.png", "x3.png", "three.png", "two.png", "one.png",
        "go.png", "great.png", "secondsPlus.png", "secondsMinus.png", "secondsPlusUnit.png", "secondsMinusUnit.png",
        "timeFull.png", "pairnumber.png", "unplayable.png", "noticeBack.png",
        "pageLeft.png", "pageRight.png",
        // Pause, shop and skills.
        "pausetu.png", "coverbg.png", "menuIcon.png", "restart.png", "play.png", "black2.png", "itemtiao1.png",
        "itemtiao2.png", "coinjia.png", "comeback.png", "item1.png", "item2.png", "shop1.png", "shop2.png",
        "toolBtn1.png", "toolBtn2.png", "jinengbg.png", "skillStar.png", "skillStarhei.png", "skillNum.png",
        "upBtn.png",
        // Choosers, level grid and results.
        "language.png", "stage1.png", "levelnumber.png", "sbtn.png", "levelLock.png", "levelShow.png", "levelStar.png",
        "levelStar0.png", "star0.png", "star1.png",
        // The browser page's picture over the game while the device stands upright.
        "turnDevice.png",
        // Sounds and music.
        "sound/button.wav", "sound/button_click.wav", "sound/JigSawCorrectSound.wav", "sound/ClickError.wav",
        "sound/Letusgo.wav", "sound/321.wav", "sound/PassGreat.wav", "sound/PassStage.wav",
        "sound/PassLevelSound.wav", "sound/StarDing.wav", "sound/gold_star.wav", "sound/cover.mp3",
        "sound/gamebg1.mp3", "sound/gamebg2.mp3", "sound/gamebg3.mp3",
        // Season data.
        "resources1.plist", "resources2.plist", "resources3.plist", "resources4.plist",
    };
    // Numbering starts at 1 and includes the count, so ("gx", 8) adds "gx1.png" to "gx8.png".
    auto numbered = [&files](const char* prefix, int count) {
        for (int i = 1; i <= count; ++i) files.push_back(prefix + std::to_string(i) + ".png");
    };
    numbered("gx", 8);
    numbered("jinbi", 6);
    numbered("tapright", 5);
    numbered("season", 4);
    return files;
}

}  // namespace assetgen
