/*
 * Keeps a checklist of sale documents for each booking, and the files uploaded for it, in one
 * in-memory store, and answers the requests that list, mark, upload, delete and fetch them.
 * Listing and uploading name a customer, project and unit; cariBooking turns these into a booking,
 * whose checklist is made on first use and kept under its book_id. A checklist entry holds just
 * the stored name of its file, which is the key to the bytes. The handlers that touch documents
 * share the store through a shared_ptr and hold its mutex while they use references into it.
 */
#include "layanan_berkas.h"

#include "data_sandbox.h"
#include "http_bantu.h"
#include "sesi.h"

#include <QByteArray>
#include <QDateTime>

#include <map>
#include <memory>
#include <mutex>

namespace lotwise::sandbox {

namespace {

// The upload limit Kavera announces, in megabytes.
constexpr int kBatasUploadMb = 5;

std::string teks(const bj::object &o, std::string_view kunci)
{
    return teksDari(o.if_contains(kunci)).value_or(std::string());
}

// Local time in a fixed layout whose first ten characters are the date; the upload handler cuts
// them out with substr(0, 10), so the layout must keep the date in front.
std::string sekarang()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// Counts from today: 0 is today and -6 is six days ago, so the seed documents look equally recent
// whenever the process starts.
std::string tanggalHari(int hari)
{
    return QDate::currentDate().addDays(hari).toString(Qt::ISODate).toStdString();
}

// The document kinds Kavera asks of a sale; a mortgage (KPR) asks for the income papers too.
struct JenisDokumen {
    const char *id;
    const char *nama;
    bool wajib;
    bool hanyaKpr;
};
// The order here is the order in which a booking's documents are listed. The ids are also named by
// the seed rows in _isiSeed, so renumbering a kind means changing those rows as well.
constexpr JenisDokumen kJenis[] = {
    {"1", "KTP Konsumen", true, false},
    {"2", "Kartu Keluarga", true, false},
    {"3", "NPWP", true, false},
    {"4", "Surat Nikah", false, false},
    {"5", "Pas Foto 3x4", false, false},
    {"6", "Slip Gaji 3 Bulan Terakhir", true, true},
    {"7", "Rekening Koran 3 Bulan", true, true},
    {"8", "Surat Keterangan Kerja", true, true},
};

struct Dokumen {
    std::string id;
    std::string nama;
    bool wajib = false;
    // Independent of `file`: a mark without an upload sets it while `file` stays empty.
    bool sudah = false;
    std::string file;     // stored name, "" without a file
    std::string fileAsli; // the name it was uploaded under
    std::string catatan;
    std::string tanggal;
    // Empty until the first change to the document; from then on each further change is stamped in
    // `diubah` instead.
    std::string dibuat;
    std::string diubah;
};

struct File {
    std::string mime;
    // The raw bytes as uploaded; base64 is applied when the file is fetched, not when it is
    // stored.
    std::string isi;
};

// A small one-page PDF showing a few lines of text, for the seed documents.
std::string pdfContoh(const std::vector<std::string> &baris)
{
    // Text starts at height 780 and TL sets the 22-point step that each T* moves down, so three
    // lines stand at 780, 758 and 736.
    std::string isi = "BT /F1 16 Tf 56 780 Td 22 TL";
    for (const std::string &b : baris) {
        std::string aman;
        for (const char c : b) {
            // Parentheses delimit a PDF string and the backslash escapes in it, so "A (B)" is
            // written as "A \(B\)"; unescaped, a lone parenthesis in a customer's name would break
            // the content stream.
            if (c == '(' || c == ')' || c == '\\')
                aman += '\\';
            aman += c;
        }
        isi += " (" + aman + ") Tj T*";
    }
    isi += " ET";
    // An object's number is its position here plus one, and the objects refer to each other by
    // that number ("5 0 R" is the content stream), so reordering the list breaks the references.
    // /Length is taken after escaping, because it must match the bytes written.
    const std::vector<std::string> objek = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R "
        ">>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(isi.size()) + " >>\nstream\n" + isi + "\nendstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> posisi;
    for (std::size_t i = 0; i < objek.size(); ++i) {
        // The offset is noted before the object is appended, since the cross-reference table must
        // point at the first byte of "N 0 obj".
        posisi.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objek[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The table has one entry more than there are objects: entry 0 is the mandatory free entry, so
    // five objects give a size of 6.
    pdf += "xref\n0 " + std::to_string(objek.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t p : posisi) {
        std::string n = std::to_string(p);
        // A cross-reference entry is exactly 20 bytes, which is why the offset is padded to ten
        // digits and a space stands before the newline: 15 becomes "0000000015 00000 n ".
        pdf += std::string(10 - n.size(), '0') + n + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + std::to_string(objek.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// Takes the text after the last dot in lower case: "scan.final.PDF" gives "pdf", while "scan" and
// "scan." give an empty text, which the upload handler then refuses as an unknown type.
std::string ekstensi(const std::string &nama)
{
    const std::size_t titik = nama.rfind('.');
    if (titik == std::string::npos || titik + 1 == nama.size())
        return std::string();
    std::string e = nama.substr(titik + 1);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of a UTF-8 name can be where char is signed.
    for (char &c : e)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// The documents of every booking and the stored files, in memory.
class GudangBerkas {
public:
    explicit GudangBerkas(const DataSandbox &data) { _isiSeed(data); }

    // The booking's documents, made from the kinds on first use.
    std::vector<Dokumen> &dokumen(const bj::object &booking)
    {
        // The caller must hold `m` and keep it while using the returned reference. Adding other
        // bookings leaves the reference valid, as std::map does not move its elements.
        const std::string id = teks(booking, "book_id");
        auto it = _dokumen.find(id);
        if (it != _dokumen.end())
            return it->second;
        std::vector<Dokumen> d;
        // The payment method is read just this once. A KPR booking gets all eight kinds and
        // another booking the five general ones; a list that already exists is not rebuilt if the
        // method changes later.
        const bool kpr = samaTanpaKapital(teks(booking, "crbyr_nama"), "KPR");
        for (const JenisDokumen &j : kJenis)
            if (!j.hanyaKpr || kpr)
                d.push_back({j.id, j.nama, j.wajib, false, {}, {}, {}, {}, {}, {}});
        return _dokumen.emplace(id, std::move(d)).first->second;
    }

    std::string simpanFile(const std::string &dokId, const std::string &cusId, const std::string &ext, File f)
    {
        // The running number makes each stored name new, even when the same document is uploaded
        // again, for example "berkas_501_1_7.pdf". The delete handler searches the name for the
        // customer's id between underscores, so this layout and that search must change together.
        const std::string nama = "berkas_" + cusId + "_" + dokId + "_" + std::to_string(++_urut) + "." + ext;
        _file[nama] = std::move(f);
        return nama;
    }
    const File *file(const std::string &nama) const
    {
        const auto it = _file.find(nama);
        return it == _file.end() ? nullptr : &it->second;
    }
    void hapusFile(const std::string &nama) { _file.erase(nama); }
    std::map<std::string, std::vector<Dokumen>> &semua() { return _dokumen; }

    // Locked by the callers, not by the methods: these hand out references and pointers into the
    // maps, which need the lock beyond the call itself.
    std::mutex m;

private:
    void _isiSeed(const DataSandbox &data)
    {
        // A few documents of the first bookings of two projects, as the sales office left them.
        struct Isi {
            const char *book;
            const char *dok;
            bool denganFile;
            int hari;
            const char *catatan;
        };
        const Isi isi[] = {
            {"70001", "1", true, -6, ""},
            {"70001", "2", true, -6, ""},
            {"70001", "3", false, -5, "Menyusul, NPWP sedang diurus"},
            {"70001", "6", true, -4, "Slip gaji Oktober-Desember"},
            {"70002", "1", true, -3, ""},
            {"70002", "2", true, -3, ""},
            {"70002", "4", false, -2, "Belum menikah"},
            {"70009", "1", true, -1, ""},
        };
        for (const Isi &s : isi) {
            // Rows for a booking the data does not hold are skipped, so the seed works with other
            // data too.
            const std::optional<bj::object> booking = data.cariBooking(s.book);
            if (!booking)
                continue;
            // Goes through the booking's own list, so a row for a kind that list lacks has no
            // effect: document 6 of booking 70001 is filled in only if that booking is paid by
            // KPR.
            for (Dokumen &d : dokumen(*booking)) {
                if (d.id != s.dok)
                    continue;
                const std::string cus = teks(*booking, "cus_id");
                const std::string waktu = tanggalHari(s.hari) + " 10:" + (s.hari < -3 ? "15" : "40") + ":00";
                d.dibuat = waktu;
                d.tanggal = tanggalHari(s.hari);
                d.catatan = s.catatan;
                // A row without a file keeps its date and note but is not marked as present, like
                // a paper the customer still has to bring.
                if (s.denganFile) {
                    d.sudah = true;
                    d.fileAsli = d.nama + " " + teks(*booking, "cus_nm") + ".pdf";
                    d.file = simpanFile(d.id, cus, "pdf",
                                        {"application/pdf",
                                         pdfContoh({d.nama, teks(*booking, "cus_nm"),
                                                    "Booking " + teks(*booking, "book_no"), "Salinan sesuai asli"})});
                }
            }
        }
    }

    std::map<std::string, std::vector<Dokumen>> _dokumen; // book_id -> documents
    std::map<std::string, File> _file;                    // stored name -> file
    long long _urut = 0;
};

bj::object barisDokumen(const Dokumen &d)
{
    bj::object o;
    o["dok_id"] = d.id;
    o["dok_nama"] = d.nama;
    o["is_mandatory"] = d.wajib ? "1" : "0";
    o["is_sudah"] = d.sudah ? "1" : "0";
    // The absent values differ by field: the stored name becomes null, the original name the text
    // "None" and the note "-", while the dates stay empty texts.
    o["file_name"] = d.file.empty() ? bj::value(nullptr) : bj::value(d.file);
    o["file_name_ori"] = d.fileAsli.empty() ? bj::value("None") : bj::value(d.fileAsli);
    o["dok_catatan"] = d.catatan.empty() ? "-" : d.catatan;
    o["dok_tgl"] = d.tanggal;
    o["created_at"] = d.dibuat;
    o["updated_at"] = d.diubah;
    return o;
}

// The booking a document set belongs to: the customer's booking of that unit in that project,
// the newest one that was not cancelled.
std::optional<bj::object> cariBooking(const DataSandbox &data, const std::string &cus, const std::string &prj,
                                      const std::string &prop)
{
    std::optional<bj::object> hasil;
    for (const bj::value &v : data.booking()) {
        const bj::object &b = v.get_object();
        if (teks(b, "cus_id") != cus || teks(b, "prj_id") != prj || teks(b, "prop_id") != prop)
            continue;
        if (teks(b, "book_cancel") == "1")
            continue;
        // There is no early exit: a later match replaces an earlier one, so "newest" relies on
        // data.booking() listing older bookings first.
        hasil = b;
    }
    return hasil;
}

using Layanan = std::function<void(const Permintaan &, httplib::Response &)>;

// A POST route behind the session check.
void rutePost(Pelayan &pelayan, DataSandbox &data, const std::string &path, Layanan layanan)
{
    pelayan.rute("", "/api/" + path,
                 [&data, layanan = std::move(layanan)](const Permintaan &p, httplib::Response &res) {
                     // The method is checked before the session, so a request with another method
                     // gets 405 whether or not it is logged in.
                     if (p.req.method != "POST")
                         return tolak(res, 405, "Metode tidak diizinkan.");
                     if (!sesiKavera(p, res, data))
                         return;
                     layanan(p, res);
                 });
}

} // namespace

void pasangBerkas(Pelayan &pelayan, DataSandbox &data)
{
    // Each lambda below captures this pointer by value, which keeps the store alive as long as a
    // route or the hook exists. `data` is captured by reference and must outlive them.
    auto gudang = std::make_shared<GudangBerkas>(data);
    // A booking's detail lists its documents from this store: a tick or an upload shows there.
    data.kelengkapanDokumen = [gudang](const bj::object &booking) {
        // std::mutex is not recursive, so code that already holds this lock must not ask for a
        // booking's detail through the hook.
        const std::lock_guard<std::mutex> kunci(gudang->m);
        bj::array hasil;
        for (const Dokumen &d : gudang->dokumen(booking))
            hasil.push_back(bj::object{{"dok_id", d.id},
                                       {"dok_nama", d.nama},
                                       {"is_mandatory", d.wajib ? "1" : "0"},
                                       {"is_ada", d.sudah ? "1" : "0"}});
        return hasil;
    };

    rutePost(pelayan, data, "Ctrl_constanta/const_get_constants", [](const Permintaan &p, httplib::Response &res) {
        if (p.fieldAtau("cons_kd") != "max_upload_size")
            return tolak(res, 200, "Data tidak ditemukan");
        // The limit travels as text, with its unit in cons_add1 and the number in cons_add3. It
        // comes from the same constant the upload handler enforces, so the announced and the
        // applied limit agree.
        bj::object k{{"cons_id", "31"},
                     {"cons_kd", "max_upload_size"},
                     {"cons_nm", "max_upload_size"},
                     {"cons_jns", "setting"},
                     {"cons_add1", "MB"},
                     {"cons_add2", ""},
                     {"cons_add3", std::to_string(kBatasUploadMb)}};
        jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"konstanta", bj::array{k}}});
    });

    rutePost(
        pelayan, data, "Monitoring_berkas_konsumen/get", [&data, gudang](const Permintaan &p, httplib::Response &res) {
            const std::optional<bj::object> b = cariBooking(
                data, rapikan(p.fieldAtau("cus_id")), rapikan(p.fieldAtau("prj_id")), rapikan(p.fieldAtau("prop_id")));
            if (!b)
                return tolak(res, 200, "Data berkas konsumen tidak ditemukan");
            std::lock_guard lk(gudang->m);
            bj::array detail;
            for (const Dokumen &d : gudang->dokumen(*b))
                detail.push_back(barisDokumen(d));
            bj::object isi{{"tran_id", teks(*b, "book_id")},
                           {"tran_no", teks(*b, "book_no")},
                           {"tran_jns", "booking"},
                           {"prj_id", teks(*b, "prj_id")},
                           {"prop_id", teks(*b, "prop_id")},
                           {"sprop_blok", teks(*b, "sprop_blok")},
                           {"cus_id", teks(*b, "cus_id")},
                           {"cus_nm", teks(*b, "cus_nm")},
                           {"detail_berkas", std::move(detail)}};
            jawabJson(res, 200, bj::object{{"status", true}, {"message", "Data ditemukan"}, {"data", std::move(isi)}});
        });

    rutePost(
        pelayan, data, "Monitoring_berkas_konsumen/upload",
        [&data, gudang](const Permintaan &p, httplib::Response &res) {
            const std::optional<bj::object> b = cariBooking(
                data, rapikan(p.fieldAtau("cus_id")), rapikan(p.fieldAtau("prj_id")), rapikan(p.fieldAtau("prop_id")));
            // The client's tran_id must be the booking found here. If the unit has been booked
            // anew since the form was opened, the upload is refused instead of landing on the
            // newer booking.
            if (!b || teks(*b, "book_id") != rapikan(p.fieldAtau("tran_id")))
                return tolak(res, 200, "Data transaksi tidak ditemukan");
            // One route serves two actions: "1" stores a file, anything else just updates the
            // mark, date and note.
            const bool upload = p.fieldAtau("is_upload") == "1";
            const BerkasKiriman *kiriman = nullptr;
            for (const BerkasKiriman &k : p.berkas)
                if (k.nama == "file_upload")
                    kiriman = &k;
            std::string ext;
            if (upload) {
                if (!kiriman || kiriman->isi.empty())
                    return tolak(res, 200, "File belum dipilih.");
                ext = ekstensi(kiriman->namaFile);
                if (ext != "pdf" && ext != "jpg" && ext != "jpeg" && ext != "png")
                    return tolak(res, 200, "Jenis file tidak diizinkan. Unggah file PDF, JPG atau PNG.");
                // The limit is inclusive: 5 × 1048576 = 5242880 bytes still pass, and one byte
                // more is refused.
                if (kiriman->isi.size() > std::size_t(kBatasUploadMb) * 1048576)
                    return tolak(res, 200,
                                 "Ukuran file melebihi batas maksimal " + std::to_string(kBatasUploadMb) + " MB.");
            }
            std::lock_guard lk(gudang->m);
            std::vector<Dokumen> &daftar = gudang->dokumen(*b);
            const std::string dokId = rapikan(p.fieldAtau("dok_id"));
            const auto it = std::find_if(daftar.begin(), daftar.end(), [&](const Dokumen &d) { return d.id == dokId; });
            if (it == daftar.end())
                return tolak(res, 200, "Jenis dokumen tidak ditemukan");
            Dokumen &d = *it;
            // From here on nothing is refused, so a rejected request leaves the document and its
            // stamps untouched.
            const std::string waktu = sekarang();
            (d.dibuat.empty() ? d.dibuat : d.diubah) = waktu;
            if (upload) {
                if (!d.file.empty())
                    gudang->hapusFile(d.file);
                // The content type sent with the file wins; without one it follows from the
                // extension, where both jpg and jpeg become image/jpeg.
                std::string mime =
                    kiriman->jenis.empty()
                        ? (ext == "pdf" ? "application/pdf" : "image/" + std::string(ext == "png" ? "png" : "jpeg"))
                        : kiriman->jenis;
                d.file = gudang->simpanFile(d.id, teks(*b, "cus_id"), ext, {std::move(mime), kiriman->isi});
                d.fileAsli = kiriman->namaFile;
                d.sudah = true;
                // A date already set, by a mark or an earlier upload, survives a new file.
                if (d.tanggal.empty())
                    d.tanggal = waktu.substr(0, 10);
                return jawabJson(res, 200, bj::object{{"status", true}, {"message", "Berkas berhasil diunggah"}});
            }
            // A mark leaves the stored file alone: clearing it makes the document count as missing
            // while its file can still be fetched.
            d.sudah = p.fieldAtau("nilai") == "1";
            d.tanggal = p.fieldAtau("dok_tgl", d.sudah ? waktu.substr(0, 10) : std::string());
            d.catatan = p.fieldAtau("dok_catatan");
            jawabJson(res, 200, bj::object{{"status", true}, {"message", "Status berkas berhasil diperbarui"}});
        });

    rutePost(pelayan, data, "Monitoring_berkas_konsumen/delete_file_dokumen",
             [gudang](const Permintaan &p, httplib::Response &res) {
                 const std::string nama = rapikan(p.fieldAtau("file_name"));
                 const std::string cus = rapikan(p.fieldAtau("cus_id"));
                 std::lock_guard lk(gudang->m);
                 for (auto &[book, daftar] : gudang->semua())
                     for (Dokumen &d : daftar) {
                         // Documents without a file have an empty name, so an empty file_name
                         // would match the first of them; the check prevents that.
                         if (nama.empty() || d.file != nama)
                             continue;
                         if (d.file.find("_" + cus + "_") == std::string::npos)
                             return tolak(res, 200, "File bukan milik konsumen ini");
                         // Without its file the document is no longer there: the mark and its
                         // date go with it (a tick marks it present again).
                         gudang->hapusFile(d.file);
                         d.file.clear();
                         d.fileAsli.clear();
                         d.sudah = false;
                         d.tanggal.clear();
                         d.diubah = sekarang();
                         return jawabJson(res, 200, bj::object{{"status", true}, {"message", "File berhasil dihapus"}});
                     }
                 tolak(res, 200, "File tidak ditemukan");
             });

    rutePost(pelayan, data, "Ctrl_global/get_file_remote", [gudang](const Permintaan &p, httplib::Response &res) {
        const std::string nama = rapikan(p.fieldAtau("file_name"));
        std::lock_guard lk(gudang->m);
        // The pointer leads into the store, so the lock is held until the bytes have been encoded;
        // a delete in between would leave it dangling.
        const File *f = gudang->file(nama);
        if (!f)
            return tolak(res, 404, "File tidak ditemukan");
        const QByteArray b64 = QByteArray::fromStdString(f->isi).toBase64();
        res.status = 200;
        res.set_content("data:" + f->mime + ";base64," + b64.toStdString(), "text/plain; charset=utf-8");
    });
}

} // namespace lotwise::sandbox
