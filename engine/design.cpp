// Design-table modes: mode 1 runs every width, overhang and spacing variant of the
// standard arrangements for one luminaire and mounting height, mode 2 one design case.
// Each case is written as an ordinary job description to the scratch file and read back
// by the job reader, so the calculation is the same as for a described job.

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine.h"

namespace engine {

namespace {

constexpr int kDesignVariants = 6;  // three widths at the kerb, three with an overhang
constexpr int kDesignArrangementCount = 5;

// Mounting heights 9, 10.5, 12, 13.5 and 15 m are height classes 1-5, heights in between
// take the class below; the design tables have no entry for other heights.
bool HeightClassOf(float mountingHeight, int& heightClass) {
    const float x = (mountingHeight - 7.5f) / 1.5f + 0.001f;
    if (!(x >= 1.0f && x < static_cast<float>(kHeightClassCount + 1))) {
        return false;
    }
    heightClass = static_cast<int>(x);
    return true;
}

bool ArrangementInRange(float arrangement) {
    return arrangement >= 1.0f && arrangement < static_cast<float>(kArrangementCount + 1);
}

// One job description record: code in 2 columns, then values in fields of 7 columns with
// two decimals, as the job reader expects them. A value too wide for its field (from
// 10000 up, or from -1000 down) cannot be passed on: the run ends like one whose job
// cannot be read.
void WriteRecord(std::ostream& out, int code, std::initializer_list<double> values) {
    std::string line = FormatI(code, 2);
    for (double v : values) {
        const std::string field = FormatF(v, 7, 2);
        if (field.front() == '*') {
            throw JobReadError(
                "the design case has a value that does not fit the job "
                "description (7 columns, 2 decimals): " +
                std::to_string(v));
        }
        line += field;
    }
    out << line << '\n';
}

// A value as the job reader gets it back: hundredths, half-way values away from zero.
long long Hundredths(float value) {
    return std::llround(static_cast<double>(value) * 100.0);
}

}  // namespace

void DeriveDesignPasses(EngineData& data) {
    // Stops the run after the header: no pass is made.
    const auto refuse = [&data](int errorNumber) {
        WriteErrorNumber(data, errorNumber);
        data.PassCountI = 0;
        data.PassCountJ = 0;
        data.PassCountK = 0;
        data.AllArrangements = 0;
    };

    if (data.RunMode == 2) {
        if (!ArrangementInRange(data.ArrangementNumber)) {
            refuse(kErrorArrangementOutOfRange);
        }
        return;
    }
    if (data.RunMode != 1) {
        return;
    }
    int heightClass = 0;
    if (!HeightClassOf(data.MountingHeight, heightClass)) {
        refuse(kErrorHeightClassOutOfRange);
        return;
    }
    const bool all = data.ArrangementNumber == 0.0f;
    if (!all && !ArrangementInRange(data.ArrangementNumber)) {
        refuse(kErrorArrangementOutOfRange);
        return;
    }
    data.HeightClass = heightClass;
    data.PassCountI = all ? kDesignArrangementCount : 1;
    data.PassCountJ = kDesignVariants;
    data.PassCountK = data.DesignSpacingCount[heightClass - 1];
    data.AllArrangements = all ? 1 : 0;
}

void MakeDesignCase(EngineData& data, int heightClass, int i, int j, int k, int allArrangements) {
    // The pass counts keep the indexes inside the tables; a case outside them is ignored.
    if (heightClass < 1 || heightClass > kHeightClassCount || j < 1 || j > kDesignVariants ||
        k < 1) {
        return;
    }
    if (allArrangements != 0) {
        if (i < 1 || i > kDesignArrangementCount) {
            return;
        }
        data.ArrangementNumber = static_cast<float>(data.DesignArrangements[i - 1]);
    }
    if (!ArrangementInRange(data.ArrangementNumber)) {
        return;
    }

    data.MedianWidth = 0.0f;
    int arrangementClass = static_cast<int>(data.ArrangementNumber);
    if (data.ArrangementNumber > 4.0f) {
        arrangementClass -= 4;
        data.MedianWidth = 3.0f;
    }
    int widening = 0;
    if (j <= 3) {
        widening = j - 1;
        data.Overhang1 = 0.0f;
    } else {
        widening = j - 3;
        data.Overhang1 = 0.25f * data.MountingHeight;
    }
    data.Overhang2 = data.Overhang1;
    data.CarriagewayWidth = static_cast<float>(2 * widening) +
                            data.DesignBaseWidth[arrangementClass - 1][heightClass - 1];
    data.DesignSpacing = static_cast<float>((k - 1) * 5) + data.DesignFirstSpacing[heightClass - 1];
}

void WriteDesignJob(EngineData& data) {
    if (data.ScratchFile == nullptr) {
        throw std::logic_error("design job without a scratch file");
    }
    std::iostream& scratch = *data.ScratchFile;

    float a = data.ArrangementNumber;
    if (a > 4.0f) {
        a -= 4.0f;
    }
    const float width = data.CarriagewayWidth;
    data.ReflectionTableNumber = 3.0f;

    scratch.clear();
    scratch.seekp(0);
    // Record 1 carries the width: a width too wide for its field ends the run here, before
    // the observer lines are counted from it.
    WriteRecord(scratch, 1, {3.0, 1.0, width, data.MedianWidth, 0.0});
    WriteRecord(scratch, 2,
                {data.MountingHeight, a == 3.0f ? 2.0 * data.DesignSpacing : data.DesignSpacing,
                 a == 2.0f ? width - data.Overhang1 : data.Overhang1,
                 a > 2.0f ? width - data.Overhang2 : 0.0, a == 3.0f ? 1.0 : 0.0});
    WriteRecord(scratch, 3,
                {static_cast<double>(data.LightDistributionNumber), data.LuminaireUpcast,
                 data.LampFlux, 1.0});

    // Observer at the middle of the carriageway, lines 1 m apart centred across it.
    const float observer = width / 2.0f;
    const int lines = static_cast<int>(width + 0.5f);
    const float firstLine = (width - static_cast<float>(lines - 1)) * 0.5f;
    // Whether a line passes through the observer is decided on the values as written,
    // which are the ones the reader gets back.
    const long long offset = Hundredths(observer) - Hundredths(firstLine);
    const bool lineAtObserver = offset >= 0 && offset % 100 == 0 && offset / 100 < lines;
    WriteRecord(scratch, 4, {observer, firstLine, 1.0, firstLine + static_cast<float>(lines - 1)});
    if (!lineAtObserver) {
        WriteRecord(scratch, 4, {observer, observer, 0.0, observer});
    }
    WriteRecord(scratch, 5, {0.0, data.FlashedArea});
    WriteRecord(scratch, 0, {});
    scratch.flush();
    if (!scratch) {
        throw JobReadError("the design case cannot be written to the scratch file");
    }
    scratch.seekg(0);
    data.InputUnit = &scratch;
}

}  // namespace engine
