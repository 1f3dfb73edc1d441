/*
 * Asks through tanyaYa, under the name kpr.konfirmasi, with judul and teks moved in, and passes
 * the answer back unchanged.
 */
#include "screens/kpr/konfirmasi_kpr.h"

#include "widgets/tanya_ya.h"

namespace lotwise {

QCoro::Task<bool> tanyaSimpanKpr(QWidget *konteks, QString judul, QString teks)
{
    QCoro::Task<bool> t = tanyaYa(
        konteks, {.nama = QStringLiteral("kpr.konfirmasi"), .judul = std::move(judul), .teks = std::move(teks)});
    co_return co_await std::move(t);
}

} // namespace lotwise
