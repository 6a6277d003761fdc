// Touch controls on a card list's template over real PostgreSQL "mesa" rows.
#include "controles/cards/lista_cards.h"
#include "controles/grid/marcador.h"
#include "controles/grid/rotulo.h"
#include "plataforma/dados/consulta.h"

#include "controles/retrato_teste.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {

// Builds six tables where the third and sixth are occupied, and a card list whose template carries
// a label bound to the name and a check bound to the status. The list, the label and the check
// share one query, so moving its record changes what each of them shows.
class ToqueSobreMesas : public TesteComBanco {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since the inserts below already need its connection.
        TesteComBanco::SetUp();
        for (int i = 1; i <= 6; ++i)
            conn().executar(QStringLiteral("INSERT INTO mesa (nome, status) VALUES (:n, :s)"),
                            {{QStringLiteral("n"), QStringLiteral("Mesa %1").arg(i)},
                             {QStringLiteral("s"), i % 3 == 0 ? QStringLiteral("OCUPADA") : QStringLiteral("LIVRE")}});
        consulta = std::make_unique<dados::Consulta>(conn());
        consulta->SetSQL(QStringLiteral("SELECT codmesa, nome, status FROM mesa ORDER BY codmesa"));
        painel.resize(360, 420);
        lista = new TListaCardsC(&painel);
        lista->setGeometry(0, 0, 360, 420);
        lista->setLayout(lcLista);
        lista->CampoChave = QStringLiteral("codmesa");
        lista->setDataSource(consulta.get());
        rotulo = new TRotuloC(lista->Modelo());
        rotulo->setGeometry(12, 8, 60, 22);
        rotulo->SetAutoLargura(true);
        rotulo->setCampoTexto(QStringLiteral("nome"));
        rotulo->setDataSource(consulta.get());
        ocupada = new TCheckC(lista->Modelo());
        ocupada->setGeometry(200, 8, 130, 22);
        ocupada->SetTexto(QStringLiteral("Ocupada"));
        ocupada->SetValorMarcado(QStringLiteral("OCUPADA"));
        ocupada->SetValorDesmarcado(QStringLiteral("LIVRE"));
        ocupada->SetDataField(QStringLiteral("status"));
        ocupada->setDataSource(consulta.get());
        // Opened only after the list and both controls are attached, so they get their first data
        // from this call.
        consulta->Open();
        painel.show();
    }
    void TearDown() override
    {
        // The list and its controls were given raw pointers to the query, so the list goes before
        // the query, and the query before the base tears down. Deleting the list also takes it off
        // the panel, which would otherwise delete it again.
        delete lista;
        consulta.reset();
        TesteComBanco::TearDown();
    }
    // Asks the database itself, so a change still waiting in the query does not count as saved.
    QString StatusNoBanco(const QString& nome)
    {
        return conn()
            .executar(QStringLiteral("SELECT status FROM mesa WHERE nome = :n"), {{QStringLiteral("n"), nome}})
            .valor(0, 0)
            .toString();
    }
    std::unique_ptr<dados::Consulta> consulta;
    QWidget painel;
    TListaCardsC* lista = nullptr;
    TRotuloC* rotulo = nullptr;
    TCheckC* ocupada = nullptr;
};

} // namespace

// The test calls no Edit: the toggle alone leaves a pending change on the row, and Post writes it.
// Record numbers start at 1, so 2 is "Mesa 2". Row 3 starts as occupied and covers the way back,
// and "Mesa 1" shows that other rows keep their status.
TEST_F(ToqueSobreMesas, CheckWritesItsValueIntoTheCurrentRow)
{
    consulta->SetRecNo(2);
    EXPECT_FALSE(ocupada->Marcado());
    ocupada->Alternar();
    EXPECT_TRUE(ocupada->Marcado());
    consulta->Post();
    EXPECT_EQ(StatusNoBanco(QStringLiteral("Mesa 2")), QStringLiteral("OCUPADA"));
    consulta->SetRecNo(3);
    EXPECT_TRUE(ocupada->Marcado());
    ocupada->SetMarcado(false);
    consulta->Post();
    EXPECT_EQ(StatusNoBanco(QStringLiteral("Mesa 3")), QStringLiteral("LIVRE"));
    EXPECT_EQ(StatusNoBanco(QStringLiteral("Mesa 1")), QStringLiteral("LIVRE"));
    Retratar(&painel, QStringLiteral("toque_lista_mesas"));
}

// The width must follow the edited field with no call on the label itself.
TEST_F(ToqueSobreMesas, LabelRefitsWhenItsFieldChanges)
{
    consulta->SetRecNo(1);
    EXPECT_EQ(rotulo->width(), rotulo->LarguraDoTexto());
    const int antes = rotulo->width();
    consulta->Edit();
    consulta->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("Varanda 01"));
    consulta->Post();
    EXPECT_GT(rotulo->width(), antes);
    EXPECT_EQ(rotulo->width(), rotulo->LarguraDoTexto());
    EXPECT_EQ(rotulo->TextoEfetivo(), QStringLiteral("Varanda 01"));
}

// Without a field the check keeps its state in memory under the card's key, here codmesa, so it
// comes back when the record does.
TEST_F(ToqueSobreMesas, TemplateCheckWithoutAFieldKeepsOneStatePerCardKey)
{
    auto* separar = new TCheckC(lista->Modelo());
    separar->setGeometry(200, 34, 130, 22);
    separar->SetTexto(QStringLiteral("Separar conta"));
    std::vector<QString> chaves;
    separar->OnMudou = [&](QObject*, int, const QString& chave, bool) { chaves.push_back(chave); };
    consulta->SetRecNo(2);
    separar->Alternar();
    // ChaveDe counts from 0, so index 1 is record 2.
    const QString chave2 = lista->ChaveDe(1);
    ASSERT_EQ(chaves.size(), 1u);
    EXPECT_EQ(chaves[0], chave2);
    consulta->SetRecNo(4);
    EXPECT_FALSE(separar->Marcado());
    consulta->SetRecNo(2);
    EXPECT_TRUE(separar->Marcado());
    // Reading row 4 stored nothing; only the toggled card has an entry. Invalidar then drops it,
    // and the check falls back to unmarked.
    EXPECT_EQ(separar->EstadosGuardados(), 1);
    separar->Invalidar();
    EXPECT_FALSE(separar->Marcado());
}
