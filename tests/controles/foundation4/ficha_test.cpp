// The record card: two-column layout, values of the current record and
// following the dataset through its link.
#include "controles/foundation/ficha.h"

#include "controles/retrato_teste.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

using namespace mesalto::controles;
using namespace mesalto::teste;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

// Checks the record card at two levels: DisporFicha alone, fed with a table of field widths, and a
// whole TFichaC bound to a ConjuntoDados. The second test is one long sequence in which each stage
// rests on the one before: fields are added, the dataset is attached, moved, closed and at last
// destroyed while the card lives on. ValorDoCampo is read at each stage, and two pictures show
// whether the painted content follows the record.
TEST(Ficha, DisposicaoEmDuasColunasELinhaInteira)
{
    // 300 wide, margin 14, gap 16: columns of 128, the right one at x = 158.
    const bool M = false, I = true;
    struct Caso {
        const char* nome;
        QVector<bool> inteira;
        QVector<QPoint> inicios;
    };
    // A row takes 40, so rows start at 14, 54 and 94. In the second case the full-width field
    // cannot share the first row, which leaves its right half empty.
    const Caso casos[] = {
        {"tres metades", {M, M, M}, {{14, 14}, {158, 14}, {14, 54}}},
        {"metade inteira metade", {M, I, M}, {{14, 14}, {14, 54}, {14, 94}}},
        {"inteira depois par", {I, M, M, M}, {{14, 14}, {14, 54}, {158, 54}, {14, 94}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QVector<TCampoFichaC> campos;
        for (bool i : c.inteira) campos.append({QStringLiteral("x"), {}, i});
        const QVector<QRect> r = DisporFicha(campos, 300, 40, 14, 16);
        // An ASSERT, because the loop below indexes inicios and inteira by the size of r.
        ASSERT_EQ(r.size(), c.inicios.size());
        for (int k = 0; k < r.size(); ++k) {
            EXPECT_EQ(r[k].topLeft(), c.inicios[k]) << k;
            // Full width is 300 − 2 × 14 = 272.
            EXPECT_EQ(r[k].width(), c.inteira[k] ? 272 : 128) << k;
        }
    }
}

TEST(Ficha, MostraORegistroAtualESegueOConjunto)
{
    // Held by pointer so that it can be destroyed before the card, which lives on the stack.
    auto ds = std::make_unique<ConjuntoDados>();
    ds->AdicionarCampo(QStringLiteral("cliente"), TipoCampo::Texto, 40);
    ds->AdicionarCampo(QStringLiteral("nota"), TipoCampo::Texto, 4);
    ds->AdicionarCampo(QStringLiteral("comentario"), TipoCampo::Texto, 200);
    ds->Open();
    ds->AppendRecord({QStringLiteral("Ana Souza"), QStringLiteral("9"),
                      QStringLiteral("Atendimento rápido e comida quente")});
    ds->AppendRecord({QStringLiteral("Rui Lima"), QStringLiteral("6"), QString()});
    ds->First();

    TFichaC f;
    f.resize(360, 160);
    f.Acrescentar(QStringLiteral("cliente"), QStringLiteral("Cliente"), false);
    f.Acrescentar(QStringLiteral("nota"), QStringLiteral("Nota"), false);
    f.Acrescentar(QStringLiteral("comentario"), QStringLiteral("Comentário"), true);
    f.Acrescentar(QStringLiteral("telefone"), QString(), false); // not in the dataset
    EXPECT_EQ(f.ValorDoCampo(QStringLiteral("cliente")), QString()); // no dataset yet
    f.SetDataSource(ds.get());
    EXPECT_EQ(f.ValorDoCampo(QStringLiteral("cliente")), QStringLiteral("Ana Souza"));
    EXPECT_EQ(f.ValorDoCampo(QStringLiteral("telefone")), QString());
    const QImage primeira = Retratar(&f, QStringLiteral("ficha"));
    EXPECT_EQ(primeira.pixelColor(2, 2), ParaQColor(Paleta.Superficie));

    ds->Next();
    EXPECT_EQ(f.ValorDoCampo(QStringLiteral("cliente")), QStringLiteral("Rui Lima"));
    // The value alone would not show that painting uses the new record, so the two pictures must
    // differ.
    EXPECT_NE(f.grab().toImage(), primeira);
    ds->Close();
    EXPECT_EQ(f.ValorDoCampo(QStringLiteral("nota")), QString());

    // The dataset freed while shown: the card lets go of it.
    ds.reset();
    // A plain pointer kept by the card would dangle here.
    EXPECT_EQ(f.DataSource(), nullptr);
    EXPECT_EQ(f.ValorDoCampo(QStringLiteral("cliente")), QString());
    f.SetCor(2, clWhite);
    f.SetCor(7, clRed); // out of range: ignored
    EXPECT_EQ(f.Cor(2), clWhite);
    // Reading an index out of range gives clDefault.
    EXPECT_EQ(f.Cor(7), clDefault);
    // Painting without a dataset only has to finish; no pixel is compared.
    f.grab();
}
