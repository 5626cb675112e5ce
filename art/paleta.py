"""The game's one palette: every drawing takes its colours from here by name.

Deep navy night skies, warm gold for everything worth taking, cyan for the player's energy,
magenta and violet for the monsters, and a rock and metal ramp per world.
"""

C = {
    # outline and sky
    "contorno": "#1b1d3a",
    "ceu0": "#070a1c",
    "ceu1": "#0f1633",
    "ceu2": "#1d2152",
    "ceu3": "#3a2c6e",
    "estrelaFundo": "#dfe8ff",
    # astronaut
    "traje": "#f6f8fc",
    "trajeSombra": "#c8d1e4",
    "trajeEscuro": "#8d99b8",
    "laranja": "#ff8a3d",
    "laranjaEscuro": "#d9612a",
    "visor0": "#173a7a",
    "visor1": "#2f7fd6",
    "visor2": "#7fd8ff",
    "metal": "#aab4c8",
    "metalEscuro": "#6b7591",
    "metalClaro": "#dde3ee",
    # energy and light
    "ciano": "#5ff2ff",
    "cianoEscuro": "#1fa9d6",
    "branco": "#ffffff",
    "ouro": "#ffd23f",
    "ouroClaro": "#fff1a8",
    "ouroEscuro": "#e89a17",
    "fogo0": "#fff3b0",
    "fogo1": "#ffb627",
    "fogo2": "#ff5d2a",
    "fogo3": "#c2261f",
    "verde": "#4fe08a",
    "verdeEscuro": "#1f9e63",
    "vermelho": "#ff4d5e",
    # monsters
    "roxo": "#9b5de5",
    "roxoEscuro": "#5f3aa6",
    "roxoClaro": "#c9a3ff",
    "magenta": "#f15bb5",
    "magentaEscuro": "#a8327c",
    "lima": "#b8f25c",
    "limaEscuro": "#6fae2a",
    "brasa": "#ff6b3d",
    "brasaEscuro": "#b23a2b",
    "olho": "#fffbe8",
    "pupila": "#1b1d3a",
    # interface
    "ui0": "#1a2150",
    "ui1": "#2b3478",
    "ui2": "#4655b8",
    "uiBorda": "#8fa3ff",
    "uiTexto": "#f4f6ff",
    "botao0": "#ffb02e",
    "botao1": "#ff7a1f",
    "botaoBorda": "#8a3a12",
}

# One rock or metal ramp per world: top surface, light, mid, dark, deep, and an accent.
TEMAS = {
    "lua": dict(topo="#e3e6f0", claro="#a9adbf", medio="#7d8298", escuro="#565a72",
                fundo="#3e4158", acento="#cfd3e6", nome="Moon"),
    "asteroide": dict(topo="#d9b48a", claro="#a97f5c", medio="#7d5a44", escuro="#563d33",
                      fundo="#372824", acento="#ffcf5a", nome="Asteroid base"),
    "selva": dict(topo="#5ee08a", claro="#7a5ca8", medio="#5a4185", escuro="#3d2c60",
                  fundo="#281c42", acento="#ff7ad9", nome="Alien jungle"),
    "gelo": dict(topo="#f4fbff", claro="#a9d8f0", medio="#6fa8d0", escuro="#4a75a6",
                 fundo="#2e4a78", acento="#c8f4ff", nome="Ice comet"),
    "lava": dict(topo="#8c7886", claro="#625164", medio="#47394b", escuro="#2f2433",
                 fundo="#1c1520", acento="#ff7a2a", nome="Lava planet"),
    "estacao": dict(topo="#c9d3e6", claro="#9aa6c0", medio="#6f7b98", escuro="#4b5572",
                    fundo="#323a54", acento="#5ff2ff", nome="Station"),
    "nave": dict(topo="#5fd6c4", claro="#8a6fc8", medio="#5e4a9a", escuro="#3d3070",
                 fundo="#251d4a", acento="#7dffe0", nome="Mothership"),
}
