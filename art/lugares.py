"""The fourteen places of the levels, two per world. A map's "mundo" names one; it picks the
place's tileset (tiles_<place>: the world's rock with the place's own top surface and extra
tiles), its backdrop (fundo_planetas_<place>, fundo_horizonte_<place>, fundo_meio_<place>, over
the world's far stars and nebula) and the props and landmarks of its decoration atlas
(enfeites_<world>)."""

# place -> its world, the light it is drawn for (the map's usual luzGlobal) and its name
LUGARES = {
    "lua_pouso": dict(mundo="lua", luz=1.1, nome="Landing Site"),
    "lua_crateras": dict(mundo="lua", luz=0.85, nome="Crater Fields"),
    "asteroide_mina": dict(mundo="asteroide", luz=0.7, nome="The Old Mine"),
    "asteroide_doca": dict(mundo="asteroide", luz=1.05, nome="Cargo Docks"),
    "selva_chao": dict(mundo="selva", luz=0.95, nome="Under the Flowers"),
    "selva_copa": dict(mundo="selva", luz=0.75, nome="The Great Tree"),
    "gelo_superficie": dict(mundo="gelo", luz=1.15, nome="The Comet's Crust"),
    "gelo_nucleo": dict(mundo="gelo", luz=0.65, nome="The Comet's Heart"),
    "estacao_anel": dict(mundo="estacao", luz=1.0, nome="The Ring"),
    "estacao_reator": dict(mundo="estacao", luz=0.7, nome="The Reactor"),
    "lava_planicie": dict(mundo="lava", luz=0.85, nome="Basalt Plains"),
    "lava_forja": dict(mundo="lava", luz=0.7, nome="The Forge"),
    "nave_hangar": dict(mundo="nave", luz=0.8, nome="The Hangar"),
    "nave_nucleo": dict(mundo="nave", luz=0.9, nome="The Core"),
}


def mundo(lugar):
    """The world of a place, or the world itself for one of the six world names."""
    return LUGARES[lugar]["mundo"] if lugar in LUGARES else lugar
