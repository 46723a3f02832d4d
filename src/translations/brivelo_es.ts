<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Dialogs</name>
    <message>
        <source>The print spooler at %1 asks for a user name and password.</source>
        <translation>El servidor de impresión %1 pide un usuario y una contraseña.</translation>
    </message>
    <message>
        <source>The print spooler at %1 asks for a user name and password to print on &quot;%2&quot;.</source>
        <translation>El servidor de impresión %1 pide un usuario y una contraseña para imprimir en «%2».</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Usuario:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Contraseña:</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Text Position</source>
        <translation>Posición del texto</translation>
    </message>
    <message>
        <source>Left, millimetres</source>
        <translation>Izquierda, en milímetros</translation>
    </message>
    <message>
        <source>Top, millimetres</source>
        <translation>Arriba, en milímetros</translation>
    </message>
    <message>
        <source>&amp;Left:</source>
        <translation>&amp;Izquierda:</translation>
    </message>
    <message>
        <source>&amp;Top:</source>
        <translation>A&amp;rriba:</translation>
    </message>
    <message>
        <source>Picture of the stock</source>
        <translation>Imagen del papel</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.tif *.tiff *.pdf)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.tif *.tiff *.pdf)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>Color: %1</source>
        <translation>Color: %1</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>Estilo de fuente</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Tamaño de fuente</translation>
    </message>
    <message>
        <source>Co&amp;lor:</source>
        <translation>Co&amp;lor:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TBriveloForm</name>
    <message>
        <source>Step 1</source>
        <translation>Paso 1</translation>
    </message>
    <message>
        <source>Step 2</source>
        <translation>Paso 2</translation>
    </message>
    <message>
        <source>Step 3</source>
        <translation>Paso 3</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Último paso</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Print Check</source>
        <translation>El cheque</translation>
    </message>
    <message>
        <source>Print Envelope</source>
        <translation>El sobre</translation>
    </message>
    <message>
        <source>Print Pay To The Order Of section</source>
        <translation>Imprimir el beneficiario</translation>
    </message>
    <message>
        <source>Print Pay Amount section</source>
        <translation>Imprimir el importe</translation>
    </message>
    <message>
        <source>Print Memo section</source>
        <translation>Imprimir el concepto</translation>
    </message>
    <message>
        <source>Print sender&apos;s name</source>
        <translation>Imprimir el nombre del remitente</translation>
    </message>
    <message>
        <source>Print sender&apos;s address</source>
        <translation>Imprimir la dirección del remitente</translation>
    </message>
    <message>
        <source>Check Information</source>
        <translation>El cheque</translation>
    </message>
    <message>
        <source>Pay to the order of :</source>
        <translation>Páguese a la orden de:</translation>
    </message>
    <message>
        <source>Check Date </source>
        <translation>Fecha del cheque </translation>
    </message>
    <message>
        <source>Pay amount: (Digital)</source>
        <translation>Importe (cifra):</translation>
    </message>
    <message>
        <source>Pay amount: (Alpha)</source>
        <translation>Importe (letra):</translation>
    </message>
    <message>
        <source>Memo:</source>
        <translation>Concepto</translation>
    </message>
    <message>
        <source>Envelope Information</source>
        <translation>El sobre</translation>
    </message>
    <message>
        <source>Sender</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Domicilio</translation>
    </message>
    <message>
        <source>Reciver</source>
        <translation>Destinatario</translation>
    </message>
    <message>
        <source>Design a format</source>
        <translation>Diseño</translation>
    </message>
    <message>
        <source>Check Options:</source>
        <translation>El cheque:</translation>
    </message>
    <message>
        <source>Print the check vertically</source>
        <translation>Imprimir el cheque en vertical</translation>
    </message>
    <message>
        <source>Print the check horizontally</source>
        <translation>Imprimir el cheque en horizontal</translation>
    </message>
    <message>
        <source>Design the check</source>
        <translation>Diseñar el cheque</translation>
    </message>
    <message>
        <source>Envelope Options:</source>
        <translation>El sobre:</translation>
    </message>
    <message>
        <source>Print the envelop vertically</source>
        <translation>Imprimir el sobre en vertical</translation>
    </message>
    <message>
        <source>Print the envelop horizontally</source>
        <translation>Imprimir el sobre en horizontal</translation>
    </message>
    <message>
        <source>Design the envelop</source>
        <translation>Diseñar el sobre</translation>
    </message>
    <message>
        <source>&lt;&lt; Back</source>
        <translation>&lt;&lt; Atrás</translation>
    </message>
    <message>
        <source>Next &gt;&gt;</source>
        <translation>Siguiente &gt;&gt;</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Brivelo will now print the Check, Continue?</source>
        <translation>Brivelo imprimirá ahora el cheque. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Brivelo will now print the Envelop, Continue?</source>
        <translation>Brivelo imprimirá ahora el sobre. ¿Desea continuar?</translation>
    </message>
</context>
<context>
    <name>TCheck_Form</name>
    <message>
        <source>Check Designer</source>
        <translation>Diseño del cheque</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Página de prueba</translation>
    </message>
</context>
<context>
    <name>TDesignerForm</name>
    <message>
        <source>Ruler along the top edge, millimetres</source>
        <translation>Regla a lo largo del borde superior, en milímetros</translation>
    </message>
    <message>
        <source>Ruler along the left edge, millimetres</source>
        <translation>Regla a lo largo del borde izquierdo, en milímetros</translation>
    </message>
    <message>
        <source>%1 mm, %2 mm</source>
        <translation>%1 mm, %2 mm</translation>
    </message>
    <message>
        <source>The picture of the stock &quot;%1&quot; cannot be shown (%2). The designer shows an empty stock.</source>
        <translation>La imagen del papel «%1» no se puede mostrar (%2). El diseño muestra un papel vacío.</translation>
    </message>
    <message>
        <source>Selected text&apos;s place</source>
        <translation>Lugar del texto elegido</translation>
    </message>
    <message>
        <source>Position...</source>
        <translation>Posición...</translation>
    </message>
    <message>
        <source>Type the selected text&apos;s left and top in millimetres (F4)</source>
        <translation>Escribir la izquierda y el arriba del texto elegido, en milímetros (F4)</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Picture...</source>
        <translation>Imagen...</translation>
    </message>
    <message>
        <source>A scan or photo of the stock behind the texts, never printed</source>
        <translation>Un escaneo o una foto del papel detrás de los textos, que nunca se imprime</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <translation>&amp;Elegir...</translation>
    </message>
    <message>
        <source>&amp;Align: click its top-left, then its bottom-right corner</source>
        <translation>&amp;Alinear: haga clic en su esquina superior izquierda y luego en la inferior derecha</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
</context>
<context>
    <name>TEnv_Form</name>
    <message>
        <source>Envelope Designer</source>
        <translation>Diseño del sobre</translation>
    </message>
    <message>
        <source>Print test page</source>
        <translation>Página de prueba</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TLayoutLabel</name>
    <message>
        <source>Hold left mouse button to move this label, double click to change the font properties.</source>
        <translation>Mantenga pulsado el botón izquierdo del ratón para mover este texto; haga doble clic para cambiar su fuente.</translation>
    </message>
    <message>
        <source>%1 mm from the left, %2 mm from the top</source>
        <translation>%1 mm desde la izquierda, %2 mm desde arriba</translation>
    </message>
    <message>
        <source> Leaves the document.</source>
        <translation> Sale del documento.</translation>
    </message>
    <message>
        <source> Leaves the panel.</source>
        <translation> Sale del panel.</translation>
    </message>
    <message>
        <source> Reaches where the printer cannot print.</source>
        <translation> Llega adonde la impresora no puede imprimir.</translation>
    </message>
    <message>
        <source> F6 selects, arrows move, F2 changes the font.</source>
        <translation> F6 elige, las flechas mueven, F2 cambia la fuente.</translation>
    </message>
</context>
</TS>
