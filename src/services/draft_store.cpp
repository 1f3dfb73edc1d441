#include "services/draft_store.h"

#include "models/baris.h"
#include "services/auth_service.h"
#include "services/local_store.h"
#include "utils/json.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lotwise {

namespace bj = boost::json;

namespace {

const QString kNamaFile = QStringLiteral("drafts.json");

QProperty<int> &revisiProp()
{
    static QProperty<int> revisi{0};
    return revisi;
}

// The whole file as read: its object (empty when missing or damaged), and whether a file was
// there that could not be read or decoded, and so must be kept before it is replaced.
struct Bacaan {
    bj::object isi;
    bool rusak = false;
    QByteArray teks; // the file's text when it was decoded
};

Bacaan bacaSemua(const QString &path)
{
    Bacaan b;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return b;
    // An empty regular file holds nothing worth keeping.
    if (info.isFile() && info.size() == 0)
        return b;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        b.rusak = true;
        return b;
    }
    const QByteArray teks = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        b.rusak = true;
        return b;
    }
    if (std::optional<bj::object> o = json::uraiObjek(json::sv(teks))) {
        b.isi = std::move(*o);
        b.teks = teks;
        return b;
    }
    b.rusak = true;
    return b;
}

std::filesystem::path fsPath(const QString &p)
{
    return std::filesystem::path(p.toStdU16String());
}

// Moves a damaged draft file aside under a name no earlier set-aside file holds; false (with the
// reason in *galat) when the file stays where it is.
bool sisihkan(const QString &path, QString *galat)
{
    const QString dasar =
        path + QStringLiteral(".rusak-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString tujuan = dasar;
    for (int n = 2; QFileInfo::exists(tujuan) || QFileInfo(tujuan).isSymLink(); ++n)
        tujuan = dasar + u'-' + QString::number(n);
    std::error_code ec;
    std::filesystem::rename(fsPath(path), fsPath(tujuan), ec);
    if (ec && galat)
        *galat = QStringLiteral("%1 tidak dapat disisihkan ke %2: %3")
                     .arg(path, tujuan, QString::fromStdString(ec.message()));
    return !ec;
}

// The file names the drafts may live under, in order: "drafts.json", then the names a save
// falls back to when a damaged file before them cannot be moved aside.
QString namaFile(int i)
{
    return i == 0 ? kNamaFile : QStringLiteral("drafts-%1.json").arg(i + 1);
}
constexpr int kJumlahNama = 5;

// The draft file in use: the first of the names whose file exists and reads, else the first
// name that holds no file. With `pindahkan` (for a write) each damaged file met on the way is
// moved aside first; one that cannot be moved is passed over, and *tertahan then says why.
// Nothing when no name is usable.
struct FileDraf {
    QString path;
    Bacaan isi;
};
std::optional<FileDraf> fileDraf(bool pindahkan, QString *tertahan = nullptr)
{
    std::optional<FileDraf> kosong;
    for (int i = 0; i < kJumlahNama; ++i) {
        const std::optional<QString> path = fileData(namaFile(i));
        if (!path)
            return std::nullopt;
        Bacaan b = bacaSemua(*path);
        const QFileInfo info(*path);
        const bool ada = info.exists() || info.isSymLink();
        if (!b.rusak && ada)
            return FileDraf{*path, std::move(b)};
        if (b.rusak && pindahkan) {
            QString galat;
            if (!sisihkan(*path, &galat)) {
                if (tertahan && tertahan->isEmpty())
                    *tertahan = galat;
                continue;
            }
        } else if (b.rusak) {
            continue;
        }
        if (!kosong)
            kosong = FileDraf{*path, Bacaan{}};
    }
    return kosong;
}

// Said once in the life of the process, the first time the drafts go to another file.
QString &pemberitahuanTertunda()
{
    static QString teks;
    return teks;
}
bool &sudahDiberitahu()
{
    static bool sudah = false;
    return sudah;
}

// The object without the given keys, the others in their order (bj::object::erase moves the
// last entry into the gap).
bj::object tanpa(const bj::object &o, const QSet<QString> &kunci)
{
    if (kunci.isEmpty())
        return o;
    bj::object hasil(o.storage());
    hasil.reserve(o.size());
    for (const auto &e : o)
        if (!kunci.contains(json::q(bj::string(e.key()))))
            hasil.emplace(e.key(), e.value());
    return hasil;
}

// The values of an object's text by key, exactly as written (the later of a key written twice);
// nothing for a text that is not one object.
std::unordered_map<std::string, std::string_view> mentahDari(std::string_view teks)
{
    std::unordered_map<std::string, std::string_view> hasil;
    if (const auto anggota = json::anggotaMentah(teks))
        for (const auto &[kunci, nilai] : *anggota)
            hasil[kunci] = nilai;
    return hasil;
}

// What one write does to the owner's drafts: first the removals, then the entries to store,
// in the form's order.
struct Perubahan {
    QSet<QString> hapus;
    std::vector<std::pair<QString, bj::object>> simpan;
};

QCoro::Task<void> terapkan(QString pemilik, Perubahan p)
{
    QString tertahan;
    std::optional<FileDraf> file = fileDraf(true, &tertahan);
    if (!file) {
        if (!tertahan.isEmpty())
            throw DraftException(tertahan);
        throw DraftException(QStringLiteral("folder data tidak dapat dibuat: %1").arg(direktoriData()));
    }
    const QString &path = file->path;
    Bacaan &b = file->isi;
    const bj::string kunciPemilik = json::keString(pemilik);
    const bj::value *lamaPemilik = b.isi.if_contains(kunciPemilik);
    // The owner's value is replaced below; when it is not an object (a file damaged outside the
    // application) the file as it was is kept aside too, where it can be. Where it cannot, only
    // that value is lost: the other owners' drafts are written back.
    if (lamaPemilik && !lamaPemilik->is_object())
        sisihkan(path, nullptr);

    const bool milikObjek = lamaPemilik && lamaPemilik->is_object();
    bj::object milik;
    if (milikObjek)
        milik = tanpa(lamaPemilik->get_object(), p.hapus);

    const QString sekarangTeks = DraftStore::_teksWaktu(std::chrono::system_clock::now());
    const bj::string sekarang = json::keString(sekarangTeks);
    for (auto &[id, data] : p.simpan) {
        const bj::string kunci = json::keString(id);
        bj::value dibuat = sekarang;
        if (const bj::value *lama = milik.if_contains(kunci); lama && lama->is_object())
            if (const bj::value *d = lama->get_object().if_contains("dibuat"))
                dibuat = *d;
        bj::object entri;
        entri.emplace("dibuat", std::move(dibuat));
        entri.emplace("diubah", sekarang);
        entri.emplace("data", std::move(data));
        milik[kunci] = std::move(entri); // an existing entry keeps its place
    }
    b.isi[kunciPemilik] = std::move(milik);

    // What this write does not change is written back as its text was read: the other owners'
    // entries and the owner's drafts left alone keep every byte, so that a number a double
    // cannot hold ("7e63181") or a form of a later version survives a save by this one.
    std::unordered_map<std::string, std::string_view> mentah = mentahDari(json::sv(b.teks));
    const std::string kunciMilik(kunciPemilik.data(), kunciPemilik.size());
    std::unordered_map<std::string, std::string_view> mentahMilik;
    if (const auto m = mentah.find(kunciMilik); m != mentah.end() && milikObjek)
        mentahMilik = mentahDari(m->second);
    for (const auto &e : p.simpan)
        mentahMilik.erase(e.first.toStdString());
    const std::string teksMilik = json::tulisObjek(b.isi.at(kunciPemilik).get_object(), mentahMilik);
    mentah[kunciMilik] = teksMilik;
    const std::string isi = json::tulisObjek(b.isi, mentah);

    QString galat;
    if (!tulisAtomik(path, QByteArray(isi.data(), qsizetype(isi.size())), &galat))
        throw DraftException(QStringLiteral("gagal menulis %1: %2").arg(path, galat));
    if (!tertahan.isEmpty() && !sudahDiberitahu()) {
        sudahDiberitahu() = true;
        pemberitahuanTertunda() =
            QStringLiteral("File draf \"%1\" rusak dan tidak bisa dipindahkan. Draf kini disimpan di \"%2\"; "
                           "file lama dibiarkan di folder data untuk diperiksa.")
                .arg(kNamaFile, QFileInfo(path).fileName());
    }
    revisiProp().setValue(revisiProp().value() + 1);
    co_return;
}

// terapkan(), then the given number.
QCoro::Task<int> terapkanLalu(QString pemilik, Perubahan p, int jumlah)
{
    co_await terapkan(std::move(pemilik), std::move(p));
    co_return jumlah;
}

QCoro::Task<void> jalankan(QString pemilik, Perubahan p)
{
    // Built in a statement of its own (g++ 12 and owning lambda temporaries in co_await).
    std::function<QCoro::Task<void>()> job(
        [pemilik = std::move(pemilik), p = std::move(p)]() { return terapkan(pemilik, p); });
    return _serial(std::move(job));
}

QDateTime bacaWaktu(const bj::object &o, std::string_view kunci)
{
    return baca::t(o.if_contains(kunci)).value_or(QDateTime::currentDateTime());
}

} // namespace

DraftException::DraftException(QString sebab_)
    : std::runtime_error("Gagal menyimpan draf.")
    , message(QStringLiteral("Gagal menyimpan draf."))
    , sebab(std::move(sebab_))
{
}

// --- Draf --------------------------------------------------------------------------------------

std::optional<QString> Draf::gagal() const
{
    return json::teksNilai(data.if_contains("gagal"));
}

QString Draf::unit() const
{
    const bj::value *u = data.if_contains("unit");
    if (!u || !u->is_object())
        return QString();
    const bj::object &o = u->get_object();
    return baca::sMentah(o, "sprop_blok") + QStringLiteral(" · ") + baca::sMentah(o, "sprop_cluster");
}

QString Draf::nama() const
{
    return baca::s(data.if_contains("nama"));
}

QString Draf::proyek() const
{
    const bj::value *p = data.if_contains("proyek");
    if (!p || !p->is_object())
        return QString();
    return baca::sMentah(p->get_object(), "nama");
}

PenjualanInput Draf::toInput() const
{
    return PenjualanInput::fromJson(id, data);
}

// --- DraftStore --------------------------------------------------------------------------------

DraftStore::DraftStore(const UserSession &sesi)
    : _pemilik(sesi.company + u'|' + sesi.username)
{
}

QList<Draf> DraftStore::list() const
{
    QList<Draf> hasil;
    const std::optional<FileDraf> file = fileDraf(false);
    if (!file)
        return hasil;
    const Bacaan &b = file->isi;
    const bj::value *milik = b.isi.if_contains(json::keString(_pemilik));
    if (!milik || !milik->is_object())
        return hasil;
    for (const auto &e : milik->get_object()) {
        if (!e.value().is_object())
            continue;
        const bj::object &entri = e.value().get_object();
        const bj::value *data = entri.if_contains("data");
        if (!data || !data->is_object())
            continue;
        Draf d;
        d.id = json::q(bj::string(e.key()));
        d.dibuat = bacaWaktu(entri, "dibuat");
        d.diubah = bacaWaktu(entri, "diubah");
        d.data = data->get_object();
        hasil.append(std::move(d));
    }
    std::stable_sort(hasil.begin(), hasil.end(), [](const Draf &x, const Draf &y) { return x.diubah > y.diubah; });
    return hasil;
}

QCoro::Task<int> DraftStore::simpan(const QList<const PenjualanInput *> &inputs) const
{
    // Everything is read from the inputs here and now; the job owns copies.
    Perubahan p;
    for (const PenjualanInput *in : inputs) {
        if (!in)
            continue;
        if (in->status == KirimStatus::success || !in->bookId.isEmpty() || in->isEmpty())
            p.hapus.insert(in->draftId);
        else
            p.simpan.emplace_back(in->draftId, in->toJson());
    }
    // A stored input is never removed by another input of the same batch sharing its id.
    for (const auto &[id, data] : p.simpan)
        p.hapus.remove(id);
    const int jumlah = static_cast<int>(p.simpan.size());

    std::function<QCoro::Task<int>()> job(
        [pemilik = _pemilik, p = std::move(p), jumlah]() { return terapkanLalu(pemilik, p, jumlah); });
    return _serial<int>(std::move(job));
}

QCoro::Task<int> DraftStore::simpan(const QList<PenjualanInput> &inputs) const
{
    QList<const PenjualanInput *> l;
    l.reserve(inputs.size());
    for (const PenjualanInput &in : inputs)
        l.append(&in);
    return simpan(l);
}

QCoro::Task<void> DraftStore::hapus(QStringList ids) const
{
    Perubahan p;
    for (const QString &id : ids)
        p.hapus.insert(id);
    return jalankan(_pemilik, std::move(p));
}

QString DraftStore::ambilPemberitahuan()
{
    return std::exchange(pemberitahuanTertunda(), QString());
}

int DraftStore::revisi()
{
    return revisiProp().value();
}

QBindable<int> DraftStore::bindableRevisi()
{
    return QBindable<int>(&revisiProp());
}

QString DraftStore::_teksWaktu(std::chrono::system_clock::time_point waktu)
{
    using namespace std::chrono;
    const qint64 mikro = duration_cast<microseconds>(waktu.time_since_epoch()).count();
    qint64 milli = mikro / 1000;
    qint64 sisa = mikro % 1000;
    if (sisa < 0) {
        sisa += 1000;
        --milli;
    }
    QString t = QDateTime::fromMSecsSinceEpoch(milli).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    if (sisa != 0)
        t += QStringLiteral("%1").arg(sisa, 3, 10, QChar(u'0'));
    return t;
}

} // namespace lotwise
