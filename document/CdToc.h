#pragma once
// The audio CD's table of contents: one position per track in track order
// and one more for the lead-out. The real drive is read through libcdio;
// tests hand in their own reader.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct CCddbMsf {
    int minute = 0;
    int second = 0;
    int frame = 0;
    int TotalFrames() const { return (minute * 60 + second) * 75 + frame; }
    static CCddbMsf FromFrames(int frames) { return {frames / 4500, frames / 75 % 60, frames % 75}; }
};

struct CCddbToc {
    std::vector<CCddbMsf> positions; // tracks, then the lead-out
    int TrackCount() const { return positions.empty() ? 0 : int(positions.size()) - 1; }
};

namespace CdToc {

// Names of the CD drives the system knows.
QStringList FindCdDrives();
// TOC of the default drive (or of the named drive / CUE image); false when
// there is no readable audio disc.
bool ReadToc(CCddbToc& toc, const QString& drive = {});

// Replace the drive access (tests); empty functions put libcdio back.
void SetDriveFinder(std::function<QStringList()> finder);
void SetTocReader(std::function<bool(CCddbToc&, const QString&)> reader);

} // namespace CdToc
