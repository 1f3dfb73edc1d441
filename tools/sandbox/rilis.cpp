/*
 * Builds release zips in memory and pairs them with a SHA-256 checksum. The version is checked
 * first, since the label made from it goes into the file name and the VERSION entry. The checksum
 * comes from the sound archive in both modes, and only the served bytes change when a mismatch is
 * asked for. Refused input or a zip failure yields no release at all.
 */
#include "rilis.h"

#include <QBuffer>
#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace lotwise::sandbox {

namespace {

std::optional<QByteArray> buatZip(const std::vector<std::pair<QString, QByteArray>> &isi)
{
    QByteArray bytes;
    {
        // Buffer and zip write into bytes, so this inner scope ends both before it is returned.
        QBuffer buffer(&bytes);
        QuaZip zip(&buffer);
        if (!zip.open(QuaZip::mdCreate))
            return std::nullopt;
        for (const auto &[nama, data] : isi) {
            QuaZipFile f(&zip);
            if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(nama)))
                return std::nullopt;
            if (f.write(data) != data.size())
                return std::nullopt;
            // Closing finishes the entry and may fail without returning a status, hence the error
            // check after it.
            f.close();
            if (f.getZipError() != 0)
                return std::nullopt;
        }
        // Writes the zip's central directory; without it the bytes are no readable archive.
        zip.close();
        if (zip.getZipError() != 0)
            return std::nullopt;
    }
    return bytes;
}

} // namespace

bool versiSah(std::string_view versi)
{
    if (versi.empty() || versi.size() > 32)
        return false;
    // The cast matters because isalnum is undefined for negative char values.
    return std::all_of(versi.begin(), versi.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; });
}

std::optional<Rilis> buatRilis(const std::string &versi, int build, bool salah, const std::string &catatan)
{
    if (!versiSah(versi) || build < 0)
        return std::nullopt;
    Rilis r;
    r.versi = versi;
    r.build = build;
    r.salah = salah;
    r.catatan = catatan;
    r.namaBerkas = "lotwise-" + r.label() + ".zip";

    const QByteArray label = QByteArray::fromStdString(r.label());
    const QByteArray teksCatatan = QByteArray::fromStdString(catatan) + '\n';
    const std::optional<QByteArray> sehat = buatZip(
        {{QStringLiteral("lotwise/VERSION"), label + '\n'}, {QStringLiteral("lotwise/CATATAN.txt"), teksCatatan}});
    if (!sehat)
        return std::nullopt;
    r.sha256 = QCryptographicHash::hash(*sehat, QCryptographicHash::Sha256).toHex().toStdString();
    if (!salah) {
        r.arsip = sehat->toStdString();
        return r;
    }
    // For label "1.4.0+5" this VERSION reads "1.4.0+5-rusak", so the zip opens normally but its
    // hash differs from r.sha256.
    const std::optional<QByteArray> rusak = buatZip({{QStringLiteral("lotwise/VERSION"), label + "-rusak\n"},
                                                     {QStringLiteral("lotwise/CATATAN.txt"), teksCatatan}});
    if (!rusak)
        return std::nullopt;
    r.arsip = rusak->toStdString();
    return r;
}

} // namespace lotwise::sandbox
