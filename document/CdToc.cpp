#include "document/CdToc.h"

#include <cdio/cdio.h>
#include <cdio/device.h>
#include <cdio/disc.h>
#include <cdio/track.h>

namespace {

struct Overrides {
    std::function<QStringList()> finder;
    std::function<bool(CCddbToc&, const QString&)> reader;
};

Overrides& TheOverrides()
{
    static Overrides overrides;
    return overrides;
}

QStringList FindDrivesWithLibcdio()
{
    QStringList drives;
    char** devices = cdio_get_devices(DRIVER_DEVICE);
    if (!devices)
        return drives;
    for (char** device = devices; *device; ++device)
        drives << QString::fromLocal8Bit(*device);
    cdio_free_device_list(devices);
    return drives;
}

CdIo_t* OpenDrive(const QString& drive)
{
    if (drive.isEmpty())
        return cdio_open(nullptr, DRIVER_DEVICE);
    const QByteArray name = drive.toLocal8Bit();
    return cdio_open(name.constData(), DRIVER_UNKNOWN);
}

bool ReadTocWithLibcdio(CCddbToc& toc, const QString& drive)
{
    CdIo_t* cdio = OpenDrive(drive);
    if (!cdio)
        return false;
    bool ok = false;
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK && count >= 1) {
        bool anyAudio = false;
        CCddbToc read;
        for (track_t i = 0; i < count; ++i) {
            const track_t track = track_t(first + i);
            anyAudio = anyAudio || cdio_get_track_format(cdio, track) == TRACK_FORMAT_AUDIO;
            const lsn_t lsn = cdio_get_track_lsn(cdio, track);
            read.positions.push_back(CCddbMsf::FromFrames(int(cdio_lsn_to_lba(lsn))));
        }
        const lsn_t leadOut = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
        read.positions.push_back(CCddbMsf::FromFrames(int(cdio_lsn_to_lba(leadOut))));
        if (anyAudio && leadOut != CDIO_INVALID_LSN) {
            toc = std::move(read);
            ok = true;
        }
    }
    cdio_destroy(cdio);
    return ok;
}

} // namespace

namespace CdToc {

QStringList FindCdDrives()
{
    if (TheOverrides().finder)
        return TheOverrides().finder();
    return FindDrivesWithLibcdio();
}

bool ReadToc(CCddbToc& toc, const QString& drive)
{
    if (TheOverrides().reader)
        return TheOverrides().reader(toc, drive);
    return ReadTocWithLibcdio(toc, drive);
}

void SetDriveFinder(std::function<QStringList()> finder) { TheOverrides().finder = std::move(finder); }
void SetTocReader(std::function<bool(CCddbToc&, const QString&)> reader) { TheOverrides().reader = std::move(reader); }

} // namespace CdToc
