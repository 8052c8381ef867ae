/*
 * Builds the revenue layouts. A local comuns puts organ, unit and revenue account in front of each
 * own list, then passes it to the shared comuns with the period as a number and the year as text.
 * The balance's full list is built once in kBalanceteReceita. The function sem copies that list
 * without the named fields, and balanceteReceita picks one of three function-local static
 * definitions by year. Realised revenue by month comes from meses, which turns a table of names
 * into fields.
 */
#include "generator/layouts/Receitas.h"

#include <algorithm>
#include <cstring>

#include "generator/layouts/Comuns.h"

namespace layouts {

namespace {

using T = CampoLayout::Tipo;

// Bimestre a number, Exercicio a text; then organ, unit and revenue code.
std::vector<CampoLayout> comuns(std::vector<CampoLayout> proprios) {
    // These three identifiers come before every own list, so each revenue record carries organ,
    // unit and the 17-character revenue account right after the shared fields.
    std::vector<CampoLayout> campos{{"CodOrgao", T::Texto, 2},
                                    {"CodUndOrcamentaria", T::Texto, 4},
                                    {"CodContaReceita", T::Texto, 17}};
    campos.insert(campos.end(), proprios.begin(), proprios.end());
    return layouts::comuns(T::Inteiro, T::Texto, campos);
}

// Yields twelve 15-character fields, RealizadaJaneiro to RealizadaDezembro, in calendar order. A
// fresh vector is built on each call.
std::vector<CampoLayout> meses() {
    static const char* const nomes[] = {
        "RealizadaJaneiro",  "RealizadaFevereiro", "RealizadaMarco",    "RealizadaAbril",
        "RealizadaMaio",     "RealizadaJunho",     "RealizadaJulho",    "RealizadaAgosto",
        "RealizadaSetembro", "RealizadaOutubro",   "RealizadaNovembro", "RealizadaDezembro"};
    std::vector<CampoLayout> campos;
    for (const char* n : nomes) campos.push_back({n, T::Texto, 15});
    return campos;
}

// It holds 15 own fields, 18 with the three identifiers, all after the shared prefix. This is the
// base every balance variant is cut from.
const std::vector<CampoLayout> kBalanceteReceita =
    comuns({{"TituloContaReceita", T::Texto, 255},
            {"PrevInicialReceita", T::Texto, 17},
            {"PrevAtualizadaReceita", T::Texto, 17},
            {"PrevAtualReceitaMes1", T::Texto, 17},
            {"PrevAtualReceitaMes2", T::Texto, 17},
            {"ReceitaRealizada", T::Texto, 17},
            {"RecRealizadaMes1", T::Texto, 17},
            {"RecRealizadaMes2", T::Texto, 17},
            {"RecRealizadaBimestre", T::Texto, 17},
            {"RecRealizadaAcumulada", T::Texto, 17},
            {"MetaArrecadacaoBimestral", T::Texto, 15},
            {"TipoNivelConta", T::Texto, 1},
            {"NumNivelConta", T::Texto, 2},
            {"CodRecVinculado", T::Texto, 9},
            {"Descricao", T::Texto, 9}});

// Returns a copy of the full balance list with every field removed whose name equals one of
// `fora`. The remaining fields keep their order. Names that match nothing are ignored, and an
// empty list returns the whole copy. Example: sem({"Descricao"}) leaves 17 of the 18 fields.
std::vector<CampoLayout> sem(std::initializer_list<const char*> fora) {
    std::vector<CampoLayout> campos = kBalanceteReceita;
    campos.erase(std::remove_if(campos.begin(), campos.end(),
                                [&](const CampoLayout& c) {
                                    // Names are compared by content with strcmp: equal text held
                                    // at two different addresses would fail a pointer comparison.
                                    return std::any_of(
                                        fora.begin(), fora.end(),
                                        [&](const char* f) { return std::strcmp(c.nome, f) == 0; });
                                }),
                 campos.end());
    return campos;
}

}  // namespace

// Receita holds the three identifiers and then the twelve months.
const DefinicaoLayout Receita{"Receita", comuns(meses())};

// The three statics are built on first use and live until the program ends, so the returned
// reference stays valid for any caller.
const DefinicaoLayout& balanceteReceita(int ano) {
    // Each variant its own record set: a layout keeps the fields it was registered with.
    static const DefinicaoLayout antes2020{"BalanceteReceitaAte2019", sem({"Descricao"})};
    static const DefinicaoLayout de2020{"BalanceteReceita2020",
                                        sem({"PrevAtualizadaReceita", "ReceitaRealizada"})};
    static const DefinicaoLayout desde2021{"BalanceteReceita", kBalanceteReceita};
    // Example: 2019 gives the variant without Descricao (17 fields after the shared ones), 2020
    // the one without the two fields (16), and 2021 or any later year the full list (18).
    return ano < 2020 ? antes2020 : ano < 2021 ? de2020 : desde2021;
}

// This is a subset of the balance: title, initial and updated forecast, accumulated realised
// revenue, level type and number, and Descricao.
const DefinicaoLayout BalanceteReceitaConsolidado{"BalanceteReceitaConsolidado",
                                                  comuns({{"TituloContaReceita", T::Texto, 255},
                                                          {"PrevInicialReceita", T::Texto, 17},
                                                          {"PrevAtualizadaReceita", T::Texto, 17},
                                                          {"RecRealizadaAcumulada", T::Texto, 17},
                                                          {"TipoNivelConta", T::Texto, 1},
                                                          {"NumNivelConta", T::Texto, 2},
                                                          {"Descricao", T::Texto, 9}})};

// Value takes 20 characters here. FormaArrecadacao is one character. The collection and
// registration dates are 10-character texts.
const DefinicaoLayout ReceitaArrecadada{"ReceitaArrecadada",
                                        comuns({{"CodBanco", T::Texto, 5},
                                                {"CodAgencia", T::Texto, 5},
                                                {"NumConta", T::Texto, 20},
                                                {"CodContaAtivo", T::Texto, 17},
                                                {"DataArrecadacao", T::Texto, 10},
                                                {"Valor", T::Texto, 20},
                                                {"CodRecVinculado", T::Texto, 9},
                                                {"FormaArrecadacao", T::Texto, 1},
                                                {"DataRegistro", T::Texto, 10}})};

// The only own field is Valor, 15 characters, unlike the 20 of ReceitaArrecadada.
const DefinicaoLayout ReceitaConsolidada{"ReceitaConsolidada", comuns({{"Valor", T::Texto, 15}})};

}  // namespace layouts
