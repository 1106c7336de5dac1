Lumora
